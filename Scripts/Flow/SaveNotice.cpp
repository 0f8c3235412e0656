/*
 * Turns the store's reason for not saving into a short message, shows it on the panel and starts a
 * routine that hides it again after ShowSeconds.
 */
#include "Scripts/Flow/SaveNotice.h"

using Engine::Store::NotSaving;

std::string SaveNotice::Message(NotSaving why) {
    switch (why) {
        case NotSaving::AnotherGame: return "The game is open twice:\nthis one is not saving your progress.";
        case NotSaving::FolderUnusable: return "Your progress cannot be saved\non this device right now.";
        case NotSaving::SaveUnreadable: return "Your save cannot be read,\nso this game is not saving over it.";
        case NotSaving::WriteFailed: return "Your progress could not be saved:\nthe disk may be full.";
        case NotSaving::No: break;
    }
    // Reached for No, which OnUpdate turns away before it asks for a message.
    return "";
}

void SaveNotice::OnStart() {
    if (panel) panel->SetActive(false);
}

// The store answers once per run, so the notice shows in one scene only.
void SaveNotice::OnUpdate() {
    // Checked before the store is asked, so its single answer is not used up when there is no
    // panel to show it.
    if (!panel || panel->ActiveSelf()) return;
    const NotSaving why = Engine::Store::NotSavingToTell();
    if (why == NotSaving::No) return;
    if (text) text->text = Message(why);
    panel->SetActive(true);
    StartRoutine(HideLater());
}

Engine::Routine SaveNotice::HideLater() {
    co_await Engine::WaitSeconds{ShowSeconds};
    if (panel) panel->SetActive(false);
}
