// When tweens start, advance and end: first frame, delay, from-mode, relative ends, loops,
// unscaled time.
#include "Engine/Time/Time.h"
#include "Tests/Tween/TweenFixture.h"

using namespace Engine;
using TweenTests::Step;
using TweenTests::TweenTest;

// 0.5 s is 30 steps of 1/60 s. The test looks at steps 1, 15, 29 and 30, so a tween that starts or
// ends one frame off is caught.
TEST_F(TweenTest, MoveAdvancesFromItsFirstFrameAndEndsExactlyOnItsLastStep) {
    // Uneven values on purpose: start + (end - start) may miss the end by a rounding error, and
    // the checks for the end are exact.
    const Vec3 from{0.1f, 0.2f, 0.3f};
    const Vec3 to{0.7f, -1.3f, 2.9f};
    t.SetPosition(from);
    int updates = 0;
    int completions = 0;
    Vec3 atCompletion{0.0f};
    Tween move = Tweens::Move(t, to, 0.5f)
                     .OnUpdate([&] { ++updates; })
                     .OnComplete([&] {
                         ++completions;
                         // Records the position inside the callback, which shows that the final
                         // value is written before OnComplete runs.
                         atCompletion = t.Position();
                     });

    app.StepFrames(1);  // the first advance is by this frame's delta, with the default OutQuad
    // The first step is 1/30 of the way in time. OutQuad makes that 1 - (29/30)^2, about 0.066, so
    // x is near 0.139.
    EXPECT_NEAR(t.Position().x, from.x + (to.x - from.x) * EaseValue(Ease::OutQuad, Step / 0.5f), 1e-5f);
    app.StepFrames(14);
    EXPECT_NEAR(t.Position().y, from.y + (to.y - from.y) * 0.75f, 1e-5f);
    app.StepFrames(14);
    EXPECT_TRUE(move.IsActive());
    EXPECT_NE(t.Position(), to);
    EXPECT_EQ(completions, 0);

    app.StepFrames(1);
    EXPECT_EQ(t.Position(), to);
    EXPECT_EQ(atCompletion, to);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 30) << "the last step runs its update too";
    EXPECT_FALSE(move.IsActive());

    // More frames after the end show that the finished tween is gone and neither updates nor
    // completes again.
    app.StepFrames(5);
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenTheDelayEnds) {
    Tween move = Tweens::LocalMoveX(t, 1.0f, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear);
    // The delay is 15 frames, so after 10 the tween is still waiting and must not have written
    // anything.
    app.StepFrames(10);
    EXPECT_EQ(t.localPosition.x, 0.0f);
    t.localPosition = {-1.0f, 5.0f, 0.0f};  // moved by someone else during the delay

    app.StepFrames(5 + 15);  // the delay, then half the tween
    // The start of -1 was set during the delay. Had the tween read it when it was made, x would go
    // from 0 to 1 and be at 0.5 here.
    EXPECT_NEAR(t.localPosition.x, 0.0f, 1e-5f) << "halfway from -1 to 1";
    EXPECT_EQ(t.localPosition.y, 5.0f) << "a single-axis move leaves the other axes alone";
    app.StepFrames(14);
    EXPECT_TRUE(move.IsActive());
    app.StepFrames(1);
    EXPECT_EQ(t.localPosition.x, 1.0f);
    EXPECT_FALSE(move.IsActive());
}

// From swaps the ends: the given value becomes the start and the value the target had becomes the
// end.
TEST_F(TweenTest, FromPutsTheTargetAtTheGivenValueAtOnceAndEndsWhereItWas) {
    t.localScale = Vec3(1.0f);
    Tweens::Scale(t, 0.0f, 0.5f).From().SetDelay(0.2f);
    EXPECT_EQ(t.localScale, Vec3(0.0f)) << "before any frame";
    app.StepFrames(12);
    EXPECT_EQ(t.localScale, Vec3(0.0f)) << "held at the start through the delay";
    app.StepFrames(30);
    EXPECT_EQ(t.localScale, Vec3(1.0f));

    // Relative from: the start is the current value plus the given one, whatever the order.
    t.localPosition = {2.0f, 0.0f, 0.0f};
    // From comes first here and sees an absolute value, yet the target must end up at the relative
    // start: (2, 0, 0) + (0, 1, 0) = (2, 1, 0).
    Tweens::LocalMove(t, {0.0f, 1.0f, 0.0f}, 0.5f).From().SetRelative();
    EXPECT_EQ(t.localPosition, Vec3(2.0f, 1.0f, 0.0f));
    app.StepFrames(30);
    EXPECT_EQ(t.localPosition, Vec3(2.0f, 0.0f, 0.0f));
}

TEST_F(TweenTest, RelativeEndIsTheStartPlusTheGivenChange) {
    t.localPosition = {0.0f, 0.25f, 0.0f};
    Tweens::LocalMoveY(t, 0.5f, 0.5f).SetRelative().SetDelay(0.1f);
    t.localPosition.y = 1.0f;  // the start is read after the delay
    // 6 frames of delay and 30 of movement. The start read after the delay is 1, so the end is 1 +
    // 0.5 = 1.5; the old start would have given 0.75.
    app.StepFrames(6 + 30);
    EXPECT_FLOAT_EQ(t.localPosition.y, 1.5f);
}

TEST_F(TweenTest, LoopsRepeatReverseOrAddTheChange) {
    struct LoopCase {
        LoopType type;
        int loops;
        // One entry per loop. The case with two loops leaves the third unset, and the test reads
        // no further than its loop count.
        float quarterInto[3];  // a quarter into each loop
        float end;
    };
    const LoopCase cases[] = {
        {LoopType::Restart, 3, {0.25f, 0.25f, 0.25f}, 1.0f},
        {LoopType::Yoyo, 3, {0.25f, 0.75f, 0.25f}, 1.0f},
        {LoopType::Yoyo, 2, {0.25f, 0.75f}, 0.0f},
        {LoopType::Incremental, 3, {0.25f, 1.25f, 2.25f}, 3.0f},
    };
    constexpr int LoopFrames = 24;  // 0.4 s
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "loop type " << static_cast<int>(c.type) << " x" << c.loops);
        // A value the tween never produces, so a callback that is not called cannot pass for a
        // correct result.
        float value = -1.0f;
        int completions = 0;
        Tween tween = Tweens::Value(0.0f, 1.0f, 0.4f, [&](float v) { value = v; })
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .OnComplete([&] { ++completions; });
        for (int loop = 0; loop < c.loops; ++loop) {
            // A quarter of a loop is 6 frames. In the second loop Restart is at 0.25 again, Yoyo
            // runs backwards and is at 0.75, and Incremental starts from 1 and is at 1.25.
            app.StepFrames(LoopFrames / 4);
            EXPECT_NEAR(value, c.quarterInto[loop], 1e-5f) << "loop " << loop;
            // Finishes the loop, but stops one frame short in the last one, so that the checks
            // below still find the tween active and the single step after them ends it.
            app.StepFrames(LoopFrames * 3 / 4 - (loop + 1 == c.loops ? 1 : 0));
        }
        EXPECT_TRUE(tween.IsActive());
        EXPECT_EQ(completions, 0);
        app.StepFrames(1);
        EXPECT_EQ(value, c.end);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, EndlessIncrementalFullTurnKeepsSpinning) {
    int completions = 0;
    Tweens::LocalRotate(t, {0.0f, 0.0f, 360.0f}, 1.0f, RotateMode::FullTurn)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental)
        .OnComplete([&] { ++completions; });
    // 315 frames are 5.25 s and so 5.25 turns, which leaves the object a quarter turn round, at 90
    // degrees.
    app.StepFrames(60 * 5 + 15);
    EXPECT_TRUE(TweenTests::SameRotation(t.localRotation, QuatFromEuler({0, 0, 90})));
    // Another minute is 60 whole turns. With -1 loops the tween must still be there and must not
    // have completed.
    app.StepFrames(60 * 60);
    EXPECT_EQ(Tweens::CountOf(&t), 1);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileScaledTimeIsPaused) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Tweens::Value(0.0f, 1.0f, 0.5f, [&](float v) { scaled = v; });
    Tweens::Value(0.0f, 1.0f, 0.5f, [&](float v) { unscaled = v; }).SetUnscaled();
    // Scale 0 stops scaled time while frames go on, so the unscaled tween finishes in 30 frames
    // and the other one stays at 0.
    Time::SetScale(0.0f);
    app.StepFrames(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    Time::SetScale(2.0f);
    // 15 frames at scale 2 advance scaled time by 30 steps, which is the whole 0.5 s the paused
    // tween still had to run.
    app.StepFrames(15);
    EXPECT_EQ(scaled, 1.0f) << "twice as fast at scale 2";
}

// Deactivating an object does not pause its tweens. Code that wants them stopped has to kill them.
TEST_F(TweenTest, TweensKeepRunningWhileTheirObjectIsInactive) {
    object->SetActive(false);
    Tweens::Move(t, {1.0f, 2.0f, 3.0f}, 0.5f);
    app.StepFrames(30);
    EXPECT_EQ(t.Position(), Vec3(1.0f, 2.0f, 3.0f));
}
