// The shapes of motion: jump arcs, rotation modes, rotation shake, colours and values.
#include <algorithm>
#include <memory>
#include <vector>

#include "Engine/Render/Material.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Tests/Tween/TweenFixture.h"

using namespace Engine;
using TweenTests::SameRotation;
using TweenTests::SignedEuler;
using TweenTests::TweenTest;

// Steps each jump frame by frame and splits its height in two: the eased rise of the move and the
// arc on top of it. The sideways motion follows the ease, while the arc keeps to plain time: under
// OutQuad the move is 0.75 done at frame 18, yet the arc is at its top there.
TEST_F(TweenTest, JumpEndsAtItsTargetAfterArcsOfTheGivenHeight) {
    struct JumpCase {
        int jumps;
        bool local;
        Ease ease;
        Vec3 to;
    };
    const JumpCase cases[] = {
        {1, false, Ease::Linear, {2.0f, 0.0f, 0.0f}},
        {1, true, Ease::OutQuad, {2.0f, 1.0f, -1.0f}},  // the arc rides on the move's own rise
        {2, false, Ease::Linear, {0.0f, -0.5f, 3.0f}},
    };
    constexpr float Height = 1.0f;
    constexpr int Frames = 36;  // 0.6 s: every half of an arc is a whole number of frames
    SceneObject* parent = SceneObject::Create("Slot");
    // Under this offset a local jump that wrote world positions would show, since world x 2 is
    // local x -8 here.
    parent->GetTransform().localPosition = {10.0f, 3.0f, 0.0f};
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.jumps << " jumps, local " << c.local);
        SceneObject* key = SceneObject::Create("Key", c.local ? &parent->GetTransform() : nullptr);
        Transform& k = key->GetTransform();
        auto position = [&] { return c.local ? k.localPosition : k.Position(); };
        Tweens::Jump(k, c.to, Height, c.jumps, 0.6f, c.local).SetEase(c.ease);

        // One jump gives 18 frames for each half arc, two give 9, so the tops fall on frames 9 and
        // 27 and the landings on 18 and 36. The jump count has to divide 18, or the rounded result
        // misses the tops.
        const int halfFrames = Frames / (2 * c.jumps);
        float peak = 0.0f;
        for (int frame = 1; frame <= Frames; ++frame) {
            app.StepFrames(1);
            const float progress = static_cast<float>(frame) / Frames;
            const float eased = EaseValue(c.ease, progress);
            const Vec3 p = position();
            // At frame 18 of the OutQuad case y should be 1.75: 0.75 of the target's rise of 1,
            // plus the arc's full height of 1.
            const float arc = p.y - c.to.y * eased;
            peak = std::max(peak, arc);
            EXPECT_NEAR(p.x, c.to.x * eased, 1e-4f) << "frame " << frame;
            if (frame % halfFrames == 0) {
                const bool top = (frame / halfFrames) % 2 == 1;
                EXPECT_NEAR(arc, top ? Height : 0.0f, 1e-4f) << "frame " << frame;
            }
        }
        EXPECT_NEAR(peak, Height, 1e-4f);
        EXPECT_EQ(position(), c.to);
    }
}

// The end checks alone cannot tell the modes apart, since 270 and -90 degrees are one rotation and
// so are 0 and 360. The check halfway does: on the way to 270 the short way is at -45 and the
// angles as given are at 135.
TEST_F(TweenTest, RotationModesTakeTheShortWayOrTheAnglesAsGiven) {
    struct RotateCase {
        Vec3 start;
        Vec3 to;
        RotateMode mode;
        bool local;
        Vec3 halfway;
    };
    // FullTurn halves the plain difference on each axis: 10 to -30 passes -10, and 0 to 540 passes
    // 270. Shortest wraps the difference first, so 350 to 10 is 20 degrees forward through 0, and
    // 170 to -170 passes 180.
    const RotateCase cases[] = {
        {{0, 0, 0}, {0, 360, 0}, RotateMode::FullTurn, false, {0, 180, 0}},
        {{0, 0, 0}, {0, 360, 0}, RotateMode::Shortest, false, {0, 0, 0}},
        {{0, 0, 0}, {0, 270, 0}, RotateMode::Shortest, false, {0, -45, 0}},
        {{0, 0, 0}, {0, 270, 0}, RotateMode::FullTurn, true, {0, 135, 0}},
        {{0, 350, 0}, {0, 10, 0}, RotateMode::Shortest, true, {0, 0, 0}},
        {{10, 0, 0}, {-30, 0, 540}, RotateMode::FullTurn, true, {-10, 0, 270}},
        {{0, 0, 170}, {20, 0, -170}, RotateMode::Shortest, false, {10, 0, 180}},
    };
    SceneObject* parent = SceneObject::Create("Turned");
    parent->GetTransform().SetEulerAngles({0, 90, 0});  // world and local differ under it
    for (const RotateCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "to " << c.to.x << "," << c.to.y << "," << c.to.z
                                          << " mode " << static_cast<int>(c.mode) << " local " << c.local);
        Transform& k = SceneObject::Create("Key", &parent->GetTransform())->GetTransform();
        auto rotation = [&] { return c.local ? k.localRotation : k.Rotation(); };
        if (c.local) {
            k.SetLocalEulerAngles(c.start);
            Tweens::LocalRotate(k, c.to, 1.0f, c.mode).SetEase(Ease::Linear);
        } else {
            k.SetEulerAngles(c.start);
            Tweens::Rotate(k, c.to, 1.0f, c.mode).SetEase(Ease::Linear);
        }
        app.StepFrames(30);
        EXPECT_TRUE(SameRotation(rotation(), QuatFromEuler(c.halfway)));
        app.StepFrames(30);
        EXPECT_TRUE(SameRotation(rotation(), QuatFromEuler(c.to)));
    }
}

namespace {

struct ShakeCase {
    Vec3 strength;
    // Swings per second; times the duration, rounded down, it gives the number of segments.
    int vibrato;
    bool fadeOut;
};

// The local rotation of every frame of one shake, in an app of its own.
std::vector<Quat> RunShake(const ShakeCase& c, float duration, Quat start) {
    App app;
    Transform& t = SceneObject::Create("Lock")->GetTransform();
    t.localRotation = start;
    Tweens::ShakeRotation(t, duration, c.strength, c.vibrato, 90.0f, c.fadeOut);
    std::vector<Quat> frames;
    // Ends with the frame in which the shake finishes, so the last entry is the rotation it leaves
    // behind. The count covers the app's tweens as a whole, so an endless tween here would keep
    // the loop going.
    while (Tweens::ActiveCount() > 0) {
        app.StepFrames(1);
        frames.push_back(t.localRotation);
    }
    return frames;
}

}  // namespace

TEST(RotationShake, StaysWithinStrengthFadesOutAndEndsOnTheStartRotation) {
    const ShakeCase cases[] = {
        {{20, 20, 20}, 4, true},  // the lock's shake
        {{0, 0, 15}, 10, false},  // one axis only
        {{8, 0, 30}, 12, true},
    };
    constexpr float Duration = 1.0f;
    const Quat start = QuatFromEuler({0, 30, 0});
    for (const ShakeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "strength " << c.strength.x << "," << c.strength.y << ","
                                          << c.strength.z << " vibrato " << c.vibrato);
        const std::vector<Quat> frames = RunShake(c, Duration, start);
        ASSERT_EQ(frames.size(), 60u);
        const float segments = std::max(2.0f, std::floor(c.vibrato * Duration));
        float widest = 0.0f;
        for (size_t i = 0; i < frames.size(); ++i) {
            // With 4 segments and strength 20, the 20th frame has progress 1/3, which lies in the
            // second segment, so the bound is 0.75 and the swing may reach 15 degrees. On the last
            // frame the bound is 0.
            const float progress = static_cast<float>(i + 1) / frames.size();
            // With fade-out a segment never swings wider than the amplitude at its start.
            const float bound = c.fadeOut ? 1.0f - std::floor(progress * segments) / segments : 1.0f;
            // Undoing the start rotation leaves the shake's own turn, so the 30 degrees of the
            // start do not count against the strength.
            const Vec3 offset = SignedEuler(glm::inverse(start) * frames[i]);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_LE(std::abs(offset[axis]), c.strength[axis] * bound + 1e-2f)
                    << "frame " << i << " axis " << axis;
                widest = std::max(widest, std::abs(offset[axis]) / std::max(c.strength[axis], 1e-6f));
            }
        }
        // A rotation that never moved would pass the bounds above, so some axis has to pass half
        // its strength.
        EXPECT_GT(widest, 0.5f) << "it really shakes";
        EXPECT_EQ(frames.back(), start);
        EXPECT_EQ(RunShake(c, Duration, start), frames) << "the random source is deterministic";
    }
}

TEST_F(TweenTest, ColourOpacityAndValueTweensReachTheirTargets) {
    auto material = std::make_shared<Material>();
    auto* image = object->AddComponent<Image>();
    auto* text = SceneObject::Create("Label")->AddComponent<Text>();
    auto* group = object->AddComponent<CanvasGroup>();
    float value = 0.0f;
    float slider = 0.5f;
    const Color to{0.0f, 0.5f, 1.0f, 0.5f};
    Tweens::Color(material, to, 0.5f).SetEase(Ease::Linear);
    Tweens::Color(*image, to, 0.5f).SetEase(Ease::Linear);
    Tweens::Fade(*text, 0.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::Fade(*group, 0.2f, 0.5f).SetEase(Ease::Linear);
    Tweens::Value(10.0f, 20.0f, 0.5f, [&](float v) { value = v; }).SetEase(Ease::Linear);
    Tweens::To([&] { return slider; }, [&](float v) { slider = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);

    // Halfway, at 0.25 s: colours that began as opaque white stand midway to their targets, so
    // green is at 0.75 between 1 and 0.5, and the group's alpha is at 0.6 between 1 and 0.2.
    app.StepFrames(15);
    EXPECT_NEAR(material->color.g, 0.75f, 1e-5f);
    EXPECT_NEAR(image->color.a, 0.75f, 1e-5f);
    EXPECT_NEAR(text->color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(group->alpha, 0.6f, 1e-5f);
    EXPECT_NEAR(value, 15.0f, 1e-4f);
    EXPECT_NEAR(slider, 0.75f, 1e-5f) << "read through get at the start";
    text->color.r = 0.25f;  // a fade drives the alpha only

    app.StepFrames(15);
    EXPECT_EQ(material->color, to);
    EXPECT_EQ(image->color, to);
    // Red keeps the value written midway; a fade that wrote the whole colour would have put it
    // back to 1.
    EXPECT_EQ(text->color, Color(0.25f, 1.0f, 1.0f, 0.0f));
    EXPECT_EQ(group->alpha, 0.2f);
    EXPECT_EQ(value, 20.0f);
    EXPECT_EQ(slider, 1.0f);
}

// What a tween writes counts as a change for whoever keeps what it made of the target: the
// versions move on every frame the tween runs, and stay once it is done.
TEST_F(TweenTest, TweenWritesMoveTheVersionsOfTheirTargets) {
    auto material = std::make_shared<Material>();
    Tweens::Move(t, {2.0f, 0.0f, 0.0f}, 0.25f);
    Tweens::Color(material, Color(0.0f, 0.5f, 1.0f, 1.0f), 0.25f);
    uint64_t place = t.Version(), look = material->Version();
    for (int frame = 0; frame < 15; ++frame) {
        app.StepFrames(1);
        EXPECT_NE(t.Version(), place) << "frame " << frame;
        EXPECT_NE(material->Version(), look) << "frame " << frame;
        // Each frame is held against the one before it; against the first reading, a single change
        // would satisfy the whole loop.
        place = t.Version(), look = material->Version();
    }
    app.StepFrames(3);
    EXPECT_EQ(t.Version(), place);
    EXPECT_EQ(material->Version(), look);
}
