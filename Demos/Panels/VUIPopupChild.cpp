/*
 * Adds texts and answer callbacks to the base panel. The texts are looked up once at creation, and
 * the setters return the popup so that calls can be chained. An answer runs the callbacks first
 * and then starts the close.
 */
#include "Demos/Panels/VUIPopupChild.h"

#include "Engine/Log/Log.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Transform.h"
#include "Demos/Panels/VUISetText.h"

void VUIPopupChild::OnCreate() {
    m = this;
    // The base version finds the canvas group and rect that the animations use.
    VUIMaster::OnCreate();
    FindTexts();
}

void VUIPopupChild::FindTexts() {
    Engine::Transform* background = GetTransform().Find(BackgroundName);
    if (!background) {
        Engine::Log::Warning("Popup '{}' has no child \"{}\"; its title and text cannot be set", Name(),
                             BackgroundName);
        return;
    }
    for (VUISetText* text : background->GetSceneObject().GetComponentsInChildren<VUISetText>()) {
        // When several texts share a type, the last one found is used.
        if (text->textType == VUITextType::title) popupTitle = text;
        if (text->textType == VUITextType::text) popupText = text;
    }
}

VUIPopupChild* VUIPopupChild::OnOpen() {
    Open(0.0f);
    return this;
}

VUIPopupChild* VUIPopupChild::SetTitle(const std::string& title) {
    // A missing title is skipped and the chain goes on; SetText does the same for the body.
    if (VUISetText* text = popupTitle.Get()) text->SetText(title);
    return m.Get();
}

VUIPopupChild* VUIPopupChild::SetText(const std::string& text) {
    if (VUISetText* body = popupText.Get()) body->SetText(text);
    return m.Get();
}

VUIPopupChild* VUIPopupChild::AddCallback(Callback answer) {
    callback.push_back(std::move(answer));
    return m.Get();
}

VUIPopupChild* VUIPopupChild::AddOnEndCallback(std::function<void()> action) {
    // Uses the base's one-shot list, which the finish step empties.
    dynamicOnEnd.AddListener(std::move(action));
    return m.Get();
}

void VUIPopupChild::CallbackInvoke(int result) {
    // Iterates over a copy, because an answer may call AddCallback, and growing the vector would
    // invalidate the loop.
    const std::vector<Callback> answers = callback;
    for (const Callback& answer : answers)
        if (answer) answer(static_cast<CallbackResult>(result));
    callback.clear();
    // Closing comes last, so an end callback added by an answer still runs for this close.
    Close();
}
