#pragma once
// A popup with a title, a body text and a yes/no answer. Its texts are the VUISetText
// components under its direct child "Panel-Background"; its answer buttons call CallbackInvoke.
//
//   VUIPopup::Get("confirm")->OnOpen()->SetTitle("Quit?")->SetText("Progress is kept.")
//       ->AddCallback([](VUIPopupChild::CallbackResult r) { if (r == VUIPopupChild::CallbackResult::yes) ...; })
//       ->AddOnEndCallback([] { ... });   // once, after this close
#include <functional>
#include <string>
#include <vector>

#include "Engine/Scene/Object.h"
#include "Demos/Panels/VUIMaster.h"

class VUISetText;

class VUIPopupChild : public VUIMaster {
public:
    enum class CallbackResult : int { no = 0, yes = 1 };
    using Callback = std::function<void(CallbackResult)>;

    static constexpr const char* BackgroundName = "Panel-Background";

    Engine::Ref<VUIPopupChild> m;  // itself, what the chained setters return
    Engine::Ref<VUISetText> popupTitle;
    Engine::Ref<VUISetText> popupText;
    std::vector<Callback> callback;  // the answer callbacks, called in the order added

    // Opens at once (no timed close) and returns the popup.
    VUIPopupChild* OnOpen();
    VUIPopupChild* SetTitle(const std::string& title);
    VUIPopupChild* SetText(const std::string& text);
    VUIPopupChild* AddCallback(Callback answer);
    // `action` runs once, after the next close animation.
    VUIPopupChild* AddOnEndCallback(std::function<void()> action);
    // The answer (0 no, 1 yes): calls and drops the answer callbacks, then closes.
    void CallbackInvoke(int result);

protected:
    void OnCreate() override;

private:
    void FindTexts();
};
