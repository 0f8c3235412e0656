// Stepping the common tweens allocates nothing once their slots exist (the frame budget allows
// no heap allocation in steady play).
#include "Engine/Tween/TweenEngine.h"
#include "Tests/Tween/AllocationCounter.h"
#include "Tests/Tween/TweenFixture.h"

using namespace Engine;
using TweenTests::TweenTest;

namespace {

// A move that, when done, starts the move back: tweens end and begin every few frames.
void PingPong(Transform* t, float x) {
    Tweens::LocalMoveX(*t, x, 0.1f).OnComplete([t, x] { PingPong(t, -x); });
}

}  // namespace

TEST_F(TweenTest, SteppingCommonTweensAllocatesNothingInSteadyState) {
    for (int i = 0; i < 20; ++i) {
        Transform& k = SceneObject::Create("Key")->GetTransform();
        Tweens::Move(k, {1, 2, 3}, 0.5f).SetLoops(-1, LoopType::Yoyo);
        Tweens::Rotate(k, {0, 90, 0}, 0.3f).SetLoops(-1, LoopType::Restart);
        Tweens::Jump(k, {0, 0, 2}, 1.0f, 1, 0.4f, true).SetLoops(-1, LoopType::Yoyo);
        PingPong(&k, 1.0f);
    }
    float sum = 0.0f;
    Tweens::Value(0, 1, 0.2f, [&sum](float v) { sum += v; }).SetLoops(-1);
    TweenEngine& engine = app.GetSystem<TweenEngine>();
    app.StepFrames(30);  // every ping-pong has ended and begun again, so its slots exist

    long allocations = 0;
    {
        TweenTests::AllocationCounter counter;
        for (int frame = 0; frame < 120; ++frame) engine.OnTweens();
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 81);
}
