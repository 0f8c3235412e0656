#pragma once
// Interactive interface controls. A control reacts to presses on its own graphic or on any
// graphic below it; the first control up the chain from the top-most graphic under the press
// takes it.
//
//   auto* button = obj->AddComponent<Button>();
//   button->onClick.AddListener([this] { OnTap(); });
//   toggle->onValueChanged.AddListener([](bool on) { ... });
//
// A Button clicks when the pointer goes up over the element it went down on; while pressed it
// scales to pressedScale, so a tap is felt. Click() fires it from code (autoplay, tests).
#include <string>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Event.h"

namespace Engine {

class Graphic;

class Selectable : public Component {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // optional; tinted when not interactable
    float pressedScale = 0.92f;
    bool IsInteractable() const;  // own flag and the canvas groups above
    bool IsPressed() const { return pressed_; }

    // Called by the interface system.
    virtual void PointerDown();
    virtual void PointerUp(bool inside);

protected:
    bool pressed_ = false;
};

class Button : public Selectable {
public:
    Event<> onClick;
    void Click();
    void PointerUp(bool inside) override;
};

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    Graphic* graphic = nullptr;  // shown while on (the knob or checkmark)
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);                  // raises onValueChanged when it changes
    void SetIsOnWithoutNotify(bool on);
    void PointerUp(bool inside) override;   // flips

private:
    bool isOn_ = true;
};

class Slider : public Selectable {
public:
    Event<float> onValueChanged;
    class RectTransform* fillRect = nullptr;  // stretched to the value
    float Value() const { return value_; }
    void SetValue(float v);  // clamped to 0..1
    void SetValueWithoutNotify(float v);

private:
    float value_ = 0.0f;
};

class InputField : public Selectable {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    class Text* textComponent = nullptr;
    int characterLimit = 32;
    const std::string& Value() const { return text_; }
    void SetText(std::string text);
    bool IsFocused() const { return focused_; }
    void PointerUp(bool inside) override;  // takes the keyboard focus
    // Keyboard input while focused (from the interface system).
    void TypeText(const std::string& utf8);
    void Backspace();
    void Submit();

private:
    std::string text_;
    bool focused_ = false;
};

}  // namespace Engine
