#pragma once
// The settings and privacy view of the publisher's services: the game registers the in-game
// panel that shows it, and anyone may ask for it to open.
#include <functional>

namespace Engine::PrivacyView {
void SetOpener(std::function<void()> open);
void Open();  // does nothing until an opener is set
int OpenCount();  // every Open() request, shown or not
}  // namespace Engine::PrivacyView
