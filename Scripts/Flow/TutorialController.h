#pragma once
// The board tutorial: four cells (`first` .. `four`) to tap in order, with a hand pointer
// over the current one. While a tutorial exists in the scene a cell takes a tap only when its
// `tutorialActive` is set; each accepted tap increments `count` and calls TutorialChange(),
// which opens the next cell and sends the hand there (after 1 s). After the fourth tap the
// hand hides for good. A tap the tutorial refuses (another cell, or a key still blocked) sends
// the hand straight back to the current cell with a small bounce. Each step shows one short
// caption (`captionText`, placed at `captionAt` on the board) while the hand shows.
#include "Engine/Math/Math.h"
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"

class Grid;
class LevelStatus;

class TutorialController : public Engine::Component {
public:
    static constexpr float HandDelay = 1.0f;
    static constexpr int StepCount = 4;
    static constexpr float RepointScale = 1.35f;  // the hand's bounce when it comes back
    static constexpr float RepointTime = 0.3f;
    // What each tap teaches: the first key goes to its lock, the next three merge into the
    // value the second lock asks for.
    static constexpr const char* Captions[StepCount] = {"Tap a free key", "Three alike merge", "Three alike merge",
                                                        "Match the lock's number"};

    static Engine::Ref<TutorialController> Instance;
    Engine::Ref<Engine::SceneObject> handObject;
    Engine::Ref<Grid> first;
    Engine::Ref<Grid> second;
    Engine::Ref<Grid> third;
    Engine::Ref<Grid> four;
    int count = 0;
    Engine::Ref<Engine::SceneObject> captionObject;  // shown and hidden with the hand
    Engine::Ref<Engine::Text> captionText;
    Engine::Vec3 captionAt{0.0f};                     // the world point the caption sits over

    void TutorialChange();
    Engine::Routine handActive(Engine::Vec3 targetPosition);
    Engine::Vec3 GetPosition(Engine::Vec3 targetPos) const;
    void ChangeScale();
    // A tap the tutorial did not take.
    void Refused();
    // Leads the level's taps from now on: the cells tell the level of refused taps and of the
    // tutorial's own, and the tutorial answers (the level builder calls this).
    void Lead(LevelStatus& level);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void ShowHand(bool show);
    Grid* CurrentCell() const;
};
