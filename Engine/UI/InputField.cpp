/*
 * Edits a single line of text and tracks its focus. SetText() and TypeText() both filter through
 * Append(), then refresh the shown text before listeners hear of a change. Focus is held twice, as
 * focused_ here and as the field UISystem routes keys to, and UISystem ignores a field whose
 * focused_ is false.
 */
#include <cstdint>

#include "Engine/Scene/App.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/UISystem.h"
#include "Engine/UI/Utf8.h"

namespace Engine {

namespace {
bool IsControl(char32_t cp) { return cp < 0x20 || cp == 0x7F; }
}  // namespace

void InputField::SetText(std::string text) {
    // Compared after filtering: with a limit of 3, setting "abcd" over "abc" leaves "abc" and
    // raises nothing.
    const std::string before = std::move(text_);
    text_.clear();
    Append(text);
    ShowText();
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::PointerUp(bool inside) {
    const bool wasPressed = pressed_;
    Selectable::PointerUp(inside);
    if (wasPressed && inside && IsActiveAndEnabled() && IsInteractable()) Focus();
}

void InputField::TypeText(const std::string& utf8) {
    if (!focused_ || !Append(utf8)) return;
    ShowText();
    onValueChanged.Invoke(text_);
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    Utf8::PopBack(text_);
    ShowText();
    onValueChanged.Invoke(text_);
}

void InputField::Submit() { ReleaseFocus(); }

void InputField::Focus() {
    if (focused_) return;
    // Set before the call, which ends the edit of the previously focused field and so may run its
    // onEndEdit listeners.
    focused_ = true;
    App::Current().GetSystem<UISystem>().SetFocusedField(this);
}

void InputField::ReleaseFocus() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls Submit() returns at once instead of
    // raising onEndEdit again.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnCreate() { ShowText(); }

// Switched off or torn down: no edit-end listener runs while the scene may be going.
void InputField::OnDisable() {
    Selectable::OnDisable();
    focused_ = false;
}

bool InputField::Append(std::string_view utf8) {
    size_t count = Utf8::CodePointCount(text_);
    const size_t limit = characterLimit > 0 ? static_cast<size_t>(characterLimit) : SIZE_MAX;
    bool changed = false;
    // The limit counts code points, not bytes: "é" takes two bytes but one place. Text past the
    // limit is dropped, while what fitted stays.
    for (size_t at = 0; at < utf8.size() && count < limit;) {
        char32_t cp = 0;
        const size_t length = Utf8::SequenceLength(utf8, at, &cp);
        if (length == 0) {  // a malformed byte: skip it alone
            ++at;
            continue;
        }
        if (!IsControl(cp)) {
            text_.append(utf8.substr(at, length));
            ++count;
            changed = true;
        }
        at += length;
    }
    return changed;
}

void InputField::ShowText() {
    if (textComponent) textComponent->text = text_;
}

}  // namespace Engine
