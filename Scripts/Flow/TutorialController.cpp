/*
 * Walks the player through four taps, with `count` as the shared state that picks the open cell,
 * the caption and the end. Lead ties it to the level's events: a taken tap raises `count` and runs
 * TutorialChange, which opens the next cell and sends the hand there after a delay, while a
 * refused tap brings the hand back at once.
 */
#include "Scripts/Flow/TutorialController.h"

#include "Engine/Render/Camera.h"
#include "Engine/Tween/Tween.h"
#include "Scripts/Board/Grid.h"
#include "Scripts/Gameplay/LevelStatus.h"

using Engine::Routine;
using Engine::Vec3;

Engine::Ref<TutorialController> TutorialController::Instance;

void TutorialController::OnCreate() { Instance = this; }

void TutorialController::Lead(LevelStatus& level) {
    level.tutorial = this;
    // The listeners hold a Ref and test it, so an event that comes when it is empty does nothing.
    Engine::Ref<TutorialController> self = this;
    level.tapRefused.AddListener([self] {
        if (self) self->Refused();
    });
    level.tutorialTapTaken.AddListener([self] {
        if (!self) return;
        // Raised before TutorialChange reads it: after the first tap it is 1, which closes the
        // first cell and opens the second.
        self->count++;
        self->TutorialChange();
    });
}

void TutorialController::OnStart() {
    for (Grid* cell : {first.Get(), second.Get(), third.Get(), four.Get()})
        if (cell) cell->tutorialActive = true;
    ShowHand(true);
    TutorialChange();
}

void TutorialController::ShowHand(bool show) {
    if (handObject) handObject->SetActive(show);
    // At count 4 no caption is left, so the bound keeps the read inside Captions.
    if (show && captionText && count < StepCount) captionText->text = Captions[count];
    if (captionObject) {
        captionObject->SetActive(show);
        if (show) captionObject->GetTransform().SetPosition(GetPosition(captionAt));
    }
}

Grid* TutorialController::CurrentCell() const {
    const Engine::Ref<Grid> cells[StepCount] = {first, second, third, four};
    return count >= 0 && count < StepCount ? cells[count].Get() : nullptr;
}

// Back over the cell it wants, at once, with a bounce the eye catches.
void TutorialController::Refused() {
    Grid* target = CurrentCell();
    if (!target || !handObject) return;
    Engine::Transform& hand = handObject->GetTransform();
    hand.SetPosition(GetPosition(target->GetTransform().Position()));
    ShowHand(true);
    // An earlier bounce still running would go on writing the scale, so it is ended before the
    // hand restarts at 1.35.
    Engine::Tweens::Kill(&hand);
    hand.localScale = Vec3(RepointScale);
    Engine::Tweens::Scale(hand, 1.0f, RepointTime).SetEase(Engine::Ease::OutBack);
}

// Opens the cell of the current step (the first one is made tappable whatever its key's state)
// and sends the hand to it.
void TutorialController::TutorialChange() {
    if (count >= StepCount) {
        ShowHand(false);
        return;
    }
    Grid* cells[StepCount] = {first.Get(), second.Get(), third.Get(), four.Get()};
    if (cells[0]) cells[0]->clickActive = count == 0;
    // Starts at 1 because the first cell is gated by clickActive and keeps the tutorialActive set
    // in OnStart.
    for (int i = 1; i < StepCount; ++i)
        if (cells[i]) cells[i]->tutorialActive = i == count;
    if (Grid* target = cells[count]) StartRoutine(handActive(target->GetTransform().Position()));
}

// The target is taken by value, so it outlives the caller's temporary across the wait.
Routine TutorialController::handActive(Vec3 targetPosition) {
    ShowHand(false);
    co_await Engine::WaitSeconds{HandDelay};
    if (handObject) handObject->GetTransform().SetPosition(GetPosition(targetPosition));
    ShowHand(true);
    // `count` may have reached 4 during the wait; without this the hand would reappear after the
    // last tap.
    if (count >= StepCount) ShowHand(false);
}

Vec3 TutorialController::GetPosition(Vec3 targetPos) const {
    Engine::Camera* camera = Engine::Camera::Main();
    return camera ? camera->WorldToScreenPoint(targetPos) : targetPos;
}

void TutorialController::ChangeScale() {
    if (handObject) Engine::Tweens::Kill(&handObject->GetTransform());
}
