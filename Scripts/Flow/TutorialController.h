#pragma once
// The board tutorial: four cells (`first` .. `four`) to tap in order, with a hand pointer
// over the current one. While a tutorial exists in the scene a cell takes a tap only when its
// `tutorialActive` is set; each accepted tap increments `count` and calls TutorialChange(),
// which opens the next cell and sends the hand there (after 1 s). After the fourth tap the
// hand hides for good.
#include "Engine/Math/Math.h"
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"

class Grid;

class TutorialController : public Engine::Component {
public:
    static constexpr float HandDelay = 1.0f;
    static constexpr int StepCount = 4;

    static Engine::Ref<TutorialController> Instance;
    Engine::Ref<Engine::SceneObject> handObject;
    Engine::Ref<Grid> first;
    Engine::Ref<Grid> second;
    Engine::Ref<Grid> third;
    Engine::Ref<Grid> four;
    int count = 0;

    void TutorialChange();
    Engine::Routine handActive(Engine::Vec3 targetPosition);
    Engine::Vec3 GetPosition(Engine::Vec3 targetPos) const;
    void ChangeScale();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void ShowHand(bool show);
};
