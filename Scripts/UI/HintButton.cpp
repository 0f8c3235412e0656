/*
 * Runs a paid hint as a small state machine that OnUpdate advances frame by frame. DoAction only
 * checks play and balance; Settling waits for the row and takes a snapshot through BoardNow,
 * Searching steps a HintSearch, and Show spends the coins and places the marker. The waiting
 * phases test InPlay again each frame, because a pop-up or a result can arrive in between. Clear
 * is the common way back to Idle, and it runs before Say when an attempt fails.
 */
#include "Scripts/UI/HintButton.h"

#include <algorithm>

#include "Engine/Render/Camera.h"
#include "Scripts/Board/Grid.h"
#include "Scripts/Board/GridManager.h"
#include "Scripts/Flow/CoinPrices.h"
#include "Scripts/Flow/LevelManager.h"
#include "Scripts/Flow/ScoreManager.h"
#include "Scripts/Gameplay/GoalController.h"
#include "Scripts/Gameplay/GoalSystem.h"
#include "Scripts/Gameplay/LevelStatus.h"
#include "Scripts/Gameplay/Key.h"
#include "Scripts/UI/LevelFailGetMoveButton.h"
#include "Scripts/UI/UIManager.h"

using namespace Engine;
using Strongbox::LevelModel;
using Strongbox::LevelState;

namespace {

// Gives nullptr outside the board, which also covers the -1 coordinates that Clear leaves behind.
Grid* CellAt(int x, int z) {
    const GridManager* grid = GridManager::Instance.Get();
    if (!grid || x < 0 || x >= static_cast<int>(grid->allGrid.size())) return nullptr;
    const auto& column = grid->allGrid[x];
    return z >= 0 && z < static_cast<int>(column.size()) ? column[z].Get() : nullptr;
}

int KeysOnBoard() {
    int count = 0;
    if (const GridManager* grid = GridManager::Instance.Get())
        for (const auto& column : grid->allGrid)
            for (const auto& cell : column) count += cell && cell->triggerKey;
    return count;
}

// Play is on and the board would take a tap: no pop-up, no result, the row not full.
bool InPlay() {
    const LevelManager* levels = LevelManager::Instance.Get();
    const GoalController* goals = GoalController::Instance.Get();
    return levels && goals && levels->isGamePlayable && !levels->isInMenu && !levels->isGameFinished &&
           !goals->AllLocksClaimed() && !(UIManager::Instance && UIManager::Instance->levelStatus && UIManager::Instance->levelStatus->Latched());
}

}  // namespace

void HintButton::OnStart() {
    // Remembered once, before the notice first floats, so that each later float is given the same
    // starting place.
    if (notice) noticeStart_ = notice->GetTransform().localPosition;
    if (marker) marker->SetActive(false);
}

std::optional<LevelState> HintButton::BoardNow(const LevelModel& model) {
    const GridManager* grid = GridManager::Instance.Get();
    const GoalController* goals = GoalController::Instance.Get();
    if (!grid || !goals) return std::nullopt;
    LevelState state;
    for (const auto& column : grid->allGrid)
        for (const auto& cell : column) {
            if (!cell || !cell->triggerKey) continue;
            // Keys are matched by cell and then by value; one mismatch rejects the whole snapshot,
            // since a hint for another board would point at the wrong key.
            const int key = model.KeyAt(cell->positionX, cell->positionZ);
            if (key < 0 || model.Keys()[key].value != cell->triggerKey->keyValue) return std::nullopt;
            // Both masks hold one bit per key at the model's index, so key 5 is bit 32.
            state.onBoard |= uint64_t{1} << key;
            if (cell->clickActive) state.active |= uint64_t{1} << key;
        }
    // The rules count a key that has left the board as active still (it was tapped, so it was).
    for (size_t key = 0; key < model.Keys().size(); ++key)
        if (!(state.onBoard & (uint64_t{1} << key))) state.active |= uint64_t{1} << key;
    // Bounded by the list as well, so a larger mergeAreaCount cannot index past the slots that
    // exist.
    const int slots = std::min(goals->mergeAreaCount, static_cast<int>(goals->mergeAllGrid.size()));
    for (int s = 0; s < slots; ++s)
        if (const Grid* slot = goals->mergeAllGrid[s].Get(); slot && slot->triggerKey) {
            const int value = slot->triggerKey->keyValue;
            // The row packs a four-bit count for each value. Two keys of value 3 add 4096 twice,
            // giving 8192; a sixteenth key of one value would carry into the next value's count,
            // so 15 is the limit.
            if (value < 0 || value > Strongbox::MaxKeyValue || state.RowCount(value) >= 15) return std::nullopt;
            state.row += uint64_t{1} << (4 * value);
        }
    if (static_cast<int>(goals->allGoal.size()) != model.GoalCount()) return std::nullopt;
    for (int g = 0; g < model.GoalCount(); ++g)
        if (const GoalSystem* goal = goals->allGoal[g].Get(); goal && goal->checkFinishStart) state.goalsClaimed |= uint8_t(1u << g);
    return state;
}

void HintButton::DoAction() {
    // A tap while a hint is showing does pass: it drops that hint and starts a new one, which is
    // charged again.
    if (phase_ == Phase::Settling || phase_ == Phase::Searching || !InPlay()) return;
    if (!ScoreManager::Instance || !ScoreManager::Instance->CanPay(price)) return Say(NotEnoughText);
    Clear();
    phase_ = Phase::Settling;
}

void HintButton::OnUpdate() {
    switch (phase_) {
        case Phase::Idle:
            return;
        case Phase::Settling: {
            if (!InPlay()) return Clear();
            // Reading the scene before the row has settled could catch keys still on their way, so
            // the phase simply tries again next frame.
            if (!GoalController::Instance->RowSettled()) return;
            LevelBoard now = board;
            now.mergeSlots = GoalController::Instance->mergeAreaCount;  // a continue may have opened one more
            std::optional<LevelState> state;
            std::vector<int> known;
            {
                // This model serves only to read the scene and number the recorded cells.
                // HintSearch builds its own from the same board, so the key indices agree.
                const LevelModel model(now);
                state = BoardNow(model);
                for (const GridPosition& cell : solution) known.push_back(model.KeyAt(cell.x, cell.z));
            }
            // A single cell without a key discards the whole recorded win; the search then works
            // without it.
            if (std::count(known.begin(), known.end(), -1)) known.clear();  // not this board's
            if (!state) {
                Clear();
                return Say(GaveUpText);
            }
            search_ = std::make_unique<HintSearch>(now, *state, std::move(known));
            phase_ = Phase::Searching;
            return;
        }
        case Phase::Searching: {
            if (!InPlay()) return Clear();
            switch (search_->Step()) {
                case HintSearch::Answer::Searching: return;
                case HintSearch::Answer::Tap: return Show(search_->Key());
                case HintSearch::Answer::NoWin: Clear(); return Say(NoWinText);
                case HintSearch::Answer::GaveUp: Clear(); return Say(GaveUpText);
                case HintSearch::Answer::Over: return Clear();
            }
            return;
        }
        case Phase::Showing: {
            const Grid* cell = HintedCell();
            // The count catches any key leaving the board, not just the hinted one: with 20 keys
            // at the hint, 19 ends it.
            if (!cell || !InPlay() || KeysOnBoard() != keysAtHint_) return Clear();  // a tap, or the level is over
            if (marker && Camera::Main())
                marker->GetTransform().SetPosition(Camera::Main()->WorldToScreenPoint(
                    cell->GetTransform().Position() + Vec3(0.0f, MarkerLift, 0.0f)));
            return;
        }
    }
}

void HintButton::Show(int key) {
    const auto& spot = search_->Model().Keys()[key];
    search_.reset();
    // DoAction checked the balance some frames ago, so payment can still fail here; no hint is
    // then shown.
    if (!ScoreManager::Instance || !ScoreManager::Instance->Spend(price, CoinPrices::HintSource)) {
        Clear();
        return Say(NotEnoughText);
    }
    if (UIManager::Instance) UIManager::Instance->usedHelp = true;
    hintX_ = spot.x, hintZ_ = spot.z;
    // The count and the phase must both be set before the OnUpdate call below, which would
    // otherwise clear the hint or not place the marker.
    keysAtHint_ = KeysOnBoard();
    phase_ = Phase::Showing;
    if (marker) marker->SetActive(true);
    OnUpdate();  // placed at once
}

Grid* HintButton::HintedCell() const {
    if (phase_ != Phase::Showing) return nullptr;
    Grid* cell = CellAt(hintX_, hintZ_);
    // A cell whose key has gone no longer counts as hinted, and OnUpdate then clears the hint.
    return cell && cell->triggerKey ? cell : nullptr;
}

void HintButton::Clear() {
    phase_ = Phase::Idle;
    search_.reset();
    hintX_ = hintZ_ = -1;
    if (marker) marker->SetActive(false);
}

void HintButton::Say(const char* text) {
    if (noticeText) noticeText->text = text;
    LevelFailGetMoveButton::FloatNotice(notice.Get(), noticeStart_);
}
