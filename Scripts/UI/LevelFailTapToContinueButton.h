#pragma once
// "Skip level" on the lose screen: the lost level counts as completed (reported, counters and
// position advanced), without its coins, and the next level loads. With ads removed the position
// stays and the same level loads again. The screen shows it a moment after itself, in the panel
// under the restart, so a tap meant for the board never skips a level.
#include "Core/UI/UIButton.h"

class LevelManager;

class LevelFailTapToContinueButton : public Core::UI::UIButton {
public:
    // The lost level, counted as completed when skipped; the scene builder sets it.
    Engine::Ref<LevelManager> levelManager;

protected:
    void DoAction() override;
};
