/*
 * Polls four keys and forwards them to the panel root, the popup registry and the app.
 */
#include "Demos/Panels/Sample.h"

#include "Engine/Input/Input.h"
#include "Engine/Scene/App.h"
#include "Demos/Panels/VUIPanel.h"
#include "Demos/Panels/VUIPopup.h"
#include "Demos/Panels/VUIPopupChild.h"

void Sample::OnUpdate() {
    using Engine::Input::KeyDown;
    using Engine::Key;
    if (KeyDown(Key::A)) VUIPanel::Open(FirstPanelId);
    if (KeyDown(Key::S)) VUIPanel::Open(SecondPanelId);
    if (KeyDown(Key::W)) {
        // Get gives null for an id that is not registered, and W then does nothing.
        if (VUIPopupChild* popup = VUIPopup::Get(PopupId)) {
            popup->Open(0.0f);
            popup->SetText(PopupText)->SetTitle(PopupTitle);
        }
    }
    if (KeyDown(Key::Q)) Engine::App::Current().LoadScene(FirstSceneIndex);
}
