#pragma once
// A canvas laid out as a scene would hold the panel framework: an overlay root, a panel root
// and a popup root under one canvas, each panel, popup and overlay with its canvas group and
// a rect that fills its parent.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Demos/Panels/VCanvas.h"
#include "Demos/Panels/VUIFix.h"
#include "Demos/Panels/VUIFixPanel.h"
#include "Demos/Panels/VUIPanel.h"
#include "Demos/Panels/VUIPanelChild.h"
#include "Demos/Panels/VUIPopup.h"
#include "Demos/Panels/VUIPopupChild.h"
#include "Demos/Panels/VUISetText.h"

namespace PanelTests {

using namespace Engine;

constexpr float CanvasWidth = Canvas::ReferenceWidth;
constexpr float CanvasHeight = Canvas::ReferenceHeight;
constexpr double Step = 1.0 / 60.0;
// A little more than one open or close animation of the default length.
constexpr double AnimationDone = VUIMaster::DefaultAnimationTime + 3 * Step;

inline RectTransform* Fill(SceneObject* o) {
    auto* rect = o->AddComponent<RectTransform>();
    rect->StretchToParent();
    return rect;
}

inline SceneObject* Element(Transform& parent, const char* name) {
    SceneObject* o = SceneObject::Create(name, &parent);
    Fill(o);
    return o;
}

template <class T>
T* Screen(Transform& parent, const std::string& id, AnimationType type) {
    SceneObject* o = Element(parent, id.c_str());
    o->AddComponent<CanvasGroup>();
    auto* screen = o->AddComponent<T>();
    screen->Id = id;
    screen->animationType = type;
    return screen;
}

class PanelFixture : public ::testing::Test {
protected:
    // Everything is built inside one build, as a scene load would: tests add what they need,
    // then Begin() ends the build (creation steps run) and steps the first frame, in which the
    // roots register their children.
    PanelFixture() {
        build.emplace();
        canvasObject = SceneObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<VCanvas>();
        overlays = Element(canvasObject->GetTransform(), "Overlays");
        overlays->AddComponent<VUIFixPanel>();
        panels = Element(canvasObject->GetTransform(), "Panels");
        panelRoot = panels->AddComponent<VUIPanel>();
        popups = Element(canvasObject->GetTransform(), "Popups");
        popups->AddComponent<VUIPopup>();
    }

    VUIPanelChild* AddPanel(const std::string& id, AnimationType type = AnimationType::alpha) {
        return Screen<VUIPanelChild>(panels->GetTransform(), id, type);
    }

    VUIFix* AddOverlay(const std::string& id, std::vector<std::string> panelIds) {
        SceneObject* o = Element(overlays->GetTransform(), id.c_str());
        o->AddComponent<CanvasGroup>();
        auto* fix = o->AddComponent<VUIFix>();
        fix->fixPanelId = id;
        fix->panelIDs = std::move(panelIds);
        return fix;
    }

    // A popup with its texts under "Panel-Background".
    VUIPopupChild* AddPopup(const std::string& id, AnimationType type = AnimationType::popup) {
        VUIPopupChild* popup = Screen<VUIPopupChild>(popups->GetTransform(), id, type);
        SceneObject* background = Element(popup->GetTransform(), VUIPopupChild::BackgroundName);
        AddText(background->GetTransform(), "Title", VUITextType::title);
        AddText(background->GetTransform(), "Body", VUITextType::text);
        return popup;
    }

    static Text* AddText(Transform& parent, const char* name, VUITextType type) {
        SceneObject* o = Element(parent, name);
        auto* text = o->AddComponent<Text>();
        o->AddComponent<VUISetText>()->textType = type;
        return text;
    }

    static float Alpha(const VUIMaster* screen) { return screen->myCanvasGroup->alpha; }
    static bool Interactable(const VUIMaster* screen) { return screen->myCanvasGroup->interactable; }
    static bool Shown(const VUIFix* fix) {
        const CanvasGroup* g = fix->myCanvasGroup;
        return g->alpha == 1.0f && g->interactable && g->blocksRaycasts;
    }
    static bool Hidden(const VUIFix* fix) {
        const CanvasGroup* g = fix->myCanvasGroup;
        return g->alpha == 0.0f && !g->interactable && !g->blocksRaycasts;
    }

    void Begin() {
        build.reset();
        app.StepFrames(1);
    }
    void Run(double seconds) { app.RunFor(seconds); }

    App app;
    std::optional<BuildScope> build;
    SceneObject* canvasObject = nullptr;
    SceneObject* overlays = nullptr;
    SceneObject* panels = nullptr;
    SceneObject* popups = nullptr;
    VUIPanel* panelRoot = nullptr;
};

}  // namespace PanelTests
