/*
 * Passes a tap on to the scene's UIManager, and does nothing while there is none.
 */
#include "Scripts/UI/SettingsButton.h"

#include "Scripts/UI/UIManager.h"

void SettingsButton::DoAction() {
    if (UIManager::Instance) UIManager::Instance->ChangeVisibilityOfSettingsMenu();
}
