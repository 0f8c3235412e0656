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
// scales to pressedScale, so a tap is felt. Click() fires it from code (autoplay, tests), as a
// tap would: only while the button is active and interactable.
#include <string>

#include "Engine/Math/Color.h"
#include "Engine/Math/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Event.h"

namespace Engine {

class Graphic;

class Selectable : public Component {
public:
    // How targetGraphic is dimmed while the control is not interactable.
    static constexpr Color DisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // optional; tinted when not interactable
    float pressedScale = 0.92f;
    bool IsInteractable() const;  // own flag and the canvas groups above
    bool IsPressed() const { return pressed_; }
    // Its own scale, without the press's shrink.
    Vec3 RestScale() const;

    // Called by the interface system.
    virtual void PointerDown();
    virtual void PointerUp(bool inside);

protected:
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;  // a control switched off mid-press lets go and keeps its scale
    // Ends a press without any effect of the control: the scale it had before comes back.
    void Release();
    void UpdateTint();

    bool pressed_ = false;
    Vec3 restScale_{1.0f};  // the scale before the press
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

protected:
    void OnCreate() override;

private:
    void ShowGraphic();
    bool isOn_ = true;
};

// Shows a value (the loading bar); presses do not move it.
class Slider : public Selectable {
public:
    Slider() { pressedScale = 1.0f; }  // a bar does not bounce when touched
    Event<float> onValueChanged;
    class RectTransform* fillRect = nullptr;  // stretched to the value
    float Value() const { return value_; }
    void SetValue(float v);  // clamped to 0..1; raises onValueChanged when it changes
    void SetValueWithoutNotify(float v);

protected:
    void OnCreate() override;

private:
    void UpdateFill();
    float value_ = 0.0f;
};

// One line of text typed on the keyboard. A tap focuses it; typed text, Backspace and Return
// reach it from the interface system while focused; a press anywhere else ends the edit.
// characterLimit counts code points (0: no limit); control characters and malformed UTF-8
// are dropped.
class InputField : public Selectable {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    class Text* textComponent = nullptr;
    int characterLimit = 32;
    const std::string& Value() const { return text_; }
    void SetText(std::string text);  // raises onValueChanged when it changes
    bool IsFocused() const { return focused_; }
    void PointerUp(bool inside) override;  // takes the keyboard focus
    // Keyboard input while focused (from the interface system).
    void TypeText(const std::string& utf8);
    void Backspace();
    void Submit();  // ends the edit: raises onEndEdit and lets the focus go
    void Focus();          // takes the focus from any other field
    void ReleaseFocus();   // ends the edit like Submit

protected:
    void OnCreate() override;
    void OnDisable() override;  // loses the focus quietly

private:
    // Appends the well-formed, printable code points of utf8 that fit the limit.
    bool Append(std::string_view utf8);
    void ShowText();
    std::string text_;
    bool focused_ = false;
};

}  // namespace Engine
