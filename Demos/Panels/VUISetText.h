#pragma once
// Marks an interface text as a popup's title or body, so the popup can find and set it.
#include <string>

#include "Engine/Scene/Component.h"
#include "Demos/Panels/VUITextType.h"

namespace Engine { class Text; }

class VUISetText : public Engine::Component {
public:
    Engine::Text* t = nullptr;  // the text on this scene object
    VUITextType textType = VUITextType::title;

    void SetText(const std::string& value);

protected:
    void OnCreate() override;
};
