#include "Demos/Panels/VUISetText.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"

void VUISetText::OnCreate() { t = GetComponent<Engine::Text>(); }

void VUISetText::SetText(const std::string& value) {
    // A popup may write before this component's own creation step has run.
    if (!t) t = GetComponent<Engine::Text>();
    if (t) t->text = value;
}
