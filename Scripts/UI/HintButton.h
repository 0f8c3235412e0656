#pragma once
// The overlay's "Hint": for `price` coins, the next tap of a proven win from the board as it
// stands. A tap waits for the board to settle, then the rules' solver searches a slice a frame
// (HintSearch); a ring then pulses over the key to tap until a key leaves the board. The coins are spent only when a hint is shown: when no win is left from here the
// button says so and charges nothing, and so when the search runs out of time; a balance short of
// the price floats the not-enough notice up. A hint bought counts as help for the win's stars.
//
//   hint->board = level;            // the level as it started (the rules' record of it)
//   hint->price = CoinPrices::Hint;
//   hint->marker = ring;  hint->notice = text;
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/UI/UIButton.h"
#include "Engine/Math/Math.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"
#include "Rules/LevelBoard.h"
#include "Scripts/UI/HintSearch.h"

class Grid;

class HintButton : public Core::UI::UIButton {
public:
    static constexpr const char* NoWinText = "No win is left from here";
    static constexpr const char* GaveUpText = "No hint found this time";
    static constexpr const char* NotEnoughText = "Not enough coins";
    static constexpr float MarkerLift = 0.3f;  // world units above the key's cell

    LevelBoard board;
    std::vector<GridPosition> solution;  // the level's recorded win, tried first
    int price = 0;
    Engine::Ref<Engine::SceneObject> marker;  // shown over the hinted key
    Engine::Ref<Engine::SceneObject> notice;  // floats up with its text
    Engine::Ref<Engine::Text> noticeText;

    enum class Phase { Idle, Settling, Searching, Showing };
    Phase CurrentPhase() const { return phase_; }
    // The cell of the key the hint shows, while it shows.
    Grid* HintedCell() const;

    // The board as the rules see it, read off the scene; nullopt when the scene and the level
    // disagree (then no hint is given).
    static std::optional<Strongbox::LevelState> BoardNow(const Strongbox::LevelModel& model);

protected:
    void DoAction() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void Say(const char* text);
    void Show(int key);
    void Clear();

    Phase phase_ = Phase::Idle;
    std::unique_ptr<HintSearch> search_;
    Engine::Vec3 noticeStart_{0.0f};
    int hintX_ = -1, hintZ_ = -1;
    int keysAtHint_ = 0;  // keys on the board when the hint showed: a tap on any other ends it too
};
