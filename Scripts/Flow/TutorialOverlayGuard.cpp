/*
 * Each late update sets the group's alpha to 0 while one of four interface objects is active and
 * to 1 otherwise; without a UIManager the overlay stays visible.
 */
#include "Scripts/Flow/TutorialOverlayGuard.h"

#include "Scripts/UI/UIManager.h"

bool TutorialOverlayGuard::PopupOpen() {
    UIManager* ui = UIManager::Instance.Get();
    if (!ui) return false;
    for (const UIManager::ObjectRef& popup : {ui->settingsMenu, ui->privacyPanel, ui->winParent, ui->loseParent})
        if (popup && popup->ActiveInHierarchy()) return true;
    return false;
}

void TutorialOverlayGuard::OnLateUpdate() {
    if (Engine::CanvasGroup* g = group.Get()) {
        const float alpha = PopupOpen() ? 0.0f : 1.0f;
        if (g->alpha != alpha) g->alpha = alpha;
    }
}
