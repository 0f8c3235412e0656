/*
 * Shows a stage's card once: OnStart hides it and starts ShowOnce unless the tip is empty or the
 * stage's key is set, and ShowOnce opens the card and records the key and the opening time that
 * Dismiss tests.
 */
#include "Scripts/Flow/TutorialTip.h"

#include <cctype>

#include "Engine/Store/Store.h"
#include "Engine/Time/Time.h"

Engine::Ref<TutorialTip> TutorialTip::shown_;

TutorialTip* TutorialTip::OpenCard() { return shown_ && shown_->Open() ? shown_.Get() : nullptr; }

std::string TutorialTip::ShownKey(const std::string& stage) {
    std::string slug;
    for (unsigned char c : stage) {
        if (std::isalnum(c)) slug += static_cast<char>(std::tolower(c));
        else if (!slug.empty() && slug.back() != '_') slug += '_';
    }
    while (!slug.empty() && slug.back() == '_') slug.pop_back();
    // "Level 2 - Go!" gives "tipShown_level_2_go"; names without a letter or digit all share
    // "tipShown_level".
    return KeyPrefix + (slug.empty() ? std::string("level") : slug);
}

void TutorialTip::OnStart() {
    if (card) card->SetActive(false);
    if (tip.empty() || Engine::Store::GetInt(ShownKey(stage), 0) != 0) return;
    StartRoutine(ShowOnce());
}

Engine::Routine TutorialTip::ShowOnce() {
    co_await Engine::WaitSeconds{ShowDelay};
    if (titleText) titleText->text = stage;
    if (bodyText) bodyText->text = tip;
    if (card) card->SetActive(true);
    shown_ = this;
    shownAt_ = Engine::Time::SceneTime();
    Engine::Store::SetInt(ShownKey(stage), 1);
}

void TutorialTip::Dismiss() {
    if (!Open() || Engine::Time::SceneTime() < shownAt_ + MinShowTime) return;
    card->SetActive(false);
}
