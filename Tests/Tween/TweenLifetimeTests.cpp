// How tweens stop: killed with or without completion, by a deleted target or an unloaded scene,
// and from inside the callbacks of other tweens.
#include <memory>
#include <vector>

#include "Engine/Render/Material.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Graphic.h"
#include "Tests/Tween/TweenFixture.h"

using namespace Engine;
using TweenTests::TweenTest;

// The three tweens cover two that are under way and one still waiting out its delay, and a kill
// must stop both kinds.
TEST_F(TweenTest, KillLeavesTheTargetWhereItIsAndRunsNoCallbacks) {
    int callbacks = 0;
    Tween move = Tweens::Move(t, {4, 0, 0}, 1.0f).OnComplete([&] { ++callbacks; });
    Tweens::Rotate(t, {0, 90, 0}, 1.0f).OnComplete([&] { ++callbacks; });
    Tweens::Scale(t, 2.0f, 1.0f).SetDelay(5.0f).OnUpdate([&] { ++callbacks; });
    app.StepFrames(15);
    const Vec3 position = t.Position();
    const Quat rotation = t.localRotation;

    // Kill returns how many tweens it stopped. The delayed scale counts too, although it has not
    // moved anything yet.
    EXPECT_EQ(Tweens::Kill(&t), 3);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(Tweens::CountOf(&t), 0);
    // 400 frames are about 6.7 s, longer than the scale's 5 s delay plus its 1 s run, so a tween
    // that survived the kill would show up in the checks below.
    app.StepFrames(400);
    EXPECT_EQ(t.Position(), position);
    EXPECT_EQ(t.localRotation, rotation);
    EXPECT_EQ(t.localScale, Vec3(1.0f));
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Tweens::Kill(&t), 0);
}

// Completing must give the same end state as running to the end, including for a tween still in
// its delay and for one that loops.
TEST_F(TweenTest, KillWithCompleteJumpsToTheEndsAndRunsTheCallbacks) {
    int completions = 0;
    Tweens::LocalMove(t, {4, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Tweens::Scale(t, 2.0f, 1.0f).SetDelay(5.0f).SetRelative().OnComplete([&] { ++completions; });
    Tween yoyo = Tweens::LocalRotate(t, {0, 0, 90}, 1.0f).SetLoops(2, LoopType::Yoyo);
    app.StepFrames(15);
    t.localScale = Vec3(2.0f);  // a tween not started yet reads its start when completed

    EXPECT_EQ(Tweens::Kill(&t, true), 3);
    EXPECT_EQ(t.localPosition, Vec3(4, 0, 0));
    // The scale is relative: the start of 2 set just above plus the change of 2 gives 4. A start
    // read when the tween was made would give 1 + 2 = 3.
    EXPECT_EQ(t.localScale, Vec3(4.0f));
    EXPECT_TRUE(TweenTests::SameRotation(t.localRotation, IdentityQuat())) << "a yoyo ends where it began";
    // The yoyo has no callback, so two is the full count. The frames stepped afterwards show that
    // a completed tween does not report its end again.
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(yoyo.IsActive());
    app.StepFrames(10);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, TweensOfDeletedTargetsEndSilently) {
    int callbacks = 0;
    auto material = std::make_shared<Material>();
    // Kept as a key for the count below, because the shared pointer is empty by then. It must not
    // be dereferenced after the reset.
    Material* raw = material.get();
    auto* image = SceneObject::Create("Icon")->AddComponent<Image>();
    auto* label = SceneObject::Create("Label")->AddComponent<Text>();
    int labelValues = 0;
    Tweens::Move(t, {1, 1, 1}, 0.5f).OnComplete([&] { ++callbacks; });
    Tweens::Color(material, Color::Black(), 0.5f).OnComplete([&] { ++callbacks; });
    Tweens::Fade(*image, 0.0f, 0.5f).OnUpdate([&] { ++callbacks; });
    // The label passed last ties this callback tween to a target, so it ends with the label
    // although it never writes to it.
    Tweens::Value(0, 37, 0.5f, [&](float) { ++labelValues; }, label);
    app.StepFrames(5);
    EXPECT_EQ(Tweens::ActiveCount(), 4);

    // The fade's OnUpdate has been counting during the first five frames, so the count restarts
    // before the deletions.
    callbacks = 0;
    SceneObject::Destroy(object);
    SceneObject::Destroy(&label->GetSceneObject());
    Component::Destroy(image);  // the component alone
    material.reset();
    EXPECT_EQ(Tweens::CountOf(raw), 0) << "a freed material ends its tween at once";
    app.StepFrames(1);  // deletion happens at the end of this frame
    // Cleared after the frame that deletes the label, so that just the calls made once it is gone
    // are counted.
    labelValues = 0;
    app.StepFrames(60);
    EXPECT_EQ(callbacks, 1) << "only the fade's update of the frame before the image went";
    EXPECT_EQ(labelValues, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbackTweensWithoutAnObjectEndWithTheirScene) {
    app.AddScene("Level", [](Scene&) {});
    SceneObject* manager = SceneObject::Create("Manager");
    manager->MarkPersistent();
    int sceneBound = 0;
    int managerBound = 0;
    Tweens::Value(0, 1, 1.0f, [&](float) { ++sceneBound; });
    Tweens::Value(0, 1, 1.0f, [&](float) { ++managerBound; }, manager);
    app.StepFrames(5);
    // The step that follows lets the scene change happen. The counters are cleared after it, so
    // they cover frames in the new scene alone.
    app.LoadScene("Level");
    app.StepFrames(1);
    sceneBound = managerBound = 0;
    app.StepFrames(5);
    EXPECT_EQ(sceneBound, 0) << "its callback may point into the unloaded scene";
    // One call per frame for five frames. Just 11 of the tween's 60 frames have passed by now, so
    // it cannot have ended by itself.
    EXPECT_EQ(managerBound, 5) << "a persistent target keeps its tween";
}

TEST_F(TweenTest, TweenMadeInACallbackStartsInTheNextFrame) {
    Tweens::Value(0, 1, 0.5f, [](float) {}).OnComplete([&] {
        Tweens::LocalMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
            Tweens::LocalMoveX(t, 0.0f, 0.5f).SetEase(Ease::Linear);  // a chained move back
        });
    });
    // The 0.5 s value tween ends on frame 30 and its callback makes the move. The move is already
    // counted but has not advanced, so x is still 0.
    app.StepFrames(30);
    EXPECT_EQ(Tweens::CountOf(&t), 1);
    EXPECT_EQ(t.localPosition.x, 0.0f);
    app.StepFrames(1);
    EXPECT_FLOAT_EQ(t.localPosition.x, 1.0f / 30.0f);
    app.StepFrames(29);
    EXPECT_EQ(t.localPosition.x, 1.0f) << "the move back, made in this step, waits too";
    EXPECT_EQ(Tweens::CountOf(&t), 1);
    app.StepFrames(30);
    EXPECT_EQ(t.localPosition.x, 0.0f);
}

TEST_F(TweenTest, KillingAndCreatingFromCallbacksIsSafe) {
    Transform& other = SceneObject::Create("Other")->GetTransform();
    Transform& third = SceneObject::Create("Third")->GetTransform();
    int frame = 0;
    int completions = 0;
    // The first tween kills a later one mid-frame, the second kills itself in the update of
    // its last step, the third is completed from the first's update; then many tweens are made
    // and killed at once.
    Tweens::Value(0, 1, 1.0f, [](float) {}).OnUpdate([&] {
        // This tween was made first and updates first, so the later tweens see the number of the
        // current frame. The count passes 10 once, which makes the kills and the burst happen a
        // single time.
        if (++frame != 10) return;
        Tweens::Kill(&other);
        Tweens::Kill(&third, true);
        std::vector<Tween> burst;
        for (int i = 0; i < 100; ++i) burst.push_back(Tweens::Move(t, {1, 0, 0}, 0.1f));
        for (size_t i = 0; i < burst.size(); i += 2) burst[i].Kill();
    });
    Tweens::LocalMoveX(other, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // Declared before it is assigned because the callback captures it by reference. The handle is
    // filled in before any frame runs the callback.
    Tween self;
    self = Tweens::Value(0, 1, 5.0f / 60.0f, [](float) {}).OnUpdate([&] {
        // Frame 5 is the last step of this 5/60 s tween. Killing it in that update must also hold
        // back its OnComplete, which would otherwise raise the count below to 2.
        if (frame == 5) self.Kill();
    }).OnComplete([&] { ++completions; });
    Tweens::LocalMoveY(third, 2.0f, 1.0f).OnComplete([&] {
        ++completions;
        Tweens::Kill(&third, true);  // asking again from inside its own completion
    });

    app.StepFrames(10);
    EXPECT_FLOAT_EQ(other.localPosition.x, 9.0f / 60.0f) << "killed before its advance of frame 10";
    EXPECT_EQ(third.localPosition.y, 2.0f);
    EXPECT_EQ(completions, 1) << "only the completed one";
    EXPECT_FALSE(self.IsActive());
    // Every second one of the 100 new moves was killed at once, which leaves 50. They last 6
    // frames and share one end point, so the order they run in does not matter.
    EXPECT_EQ(Tweens::CountOf(&t), 50);
    app.StepFrames(60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.Position(), Vec3(1, 0, 0));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}
