/*
 * Polls four keys each frame and calls the static entry points of the panels and popups, or loads
 * a scene, so the framework can be tried by hand.
 */
#include "Scripts/Panels/Sample.h"

#include "Engine/Input/Input.h"
#include "Engine/Scene/App.h"
#include "Scripts/Panels/VUIPanel.h"
#include "Scripts/Panels/VUIPopup.h"
#include "Scripts/Panels/VUIPopupChild.h"

void Sample::OnUpdate() {
    using Engine::Input::KeyDown;
    using Engine::Key;
    if (KeyDown(Key::A)) VUIPanel::Open(FirstPanelId);
    if (KeyDown(Key::S)) VUIPanel::Open(SecondPanelId);
    if (KeyDown(Key::W)) {
        // With no popup under this id the key press does nothing.
        if (VUIPopupChild* popup = VUIPopup::Get(PopupId)) {
            popup->Open(0.0f);
            popup->SetText(PopupText)->SetTitle(PopupTitle);
        }
    }
    if (KeyDown(Key::Q)) Engine::App::Current().LoadScene(FirstSceneIndex);
}
