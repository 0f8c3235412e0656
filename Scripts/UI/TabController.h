#pragma once
// Brings a tab to the front of its row: its drawing position among its siblings becomes
// `tabCount` (the highest index draws in front).
//
//   tabs->SetTabFront(&shopTab);
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"

class TabController : public Engine::Component {
public:
    int tabCount = 0;

    void SetTabFront(Engine::SceneObject* tabObject) {
        if (tabObject) tabObject->GetTransform().SetSiblingIndex(tabCount);
    }
};
