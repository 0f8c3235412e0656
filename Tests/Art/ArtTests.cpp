/*
 * Checks the art layer at two levels. The palette tests compare colours in Lab space and need no
 * scene. The build tests share a fixture that holds an App: they make visuals inside a BuildScope,
 * then check hierarchy, materials and transforms. Where behaviour over time matters, the scope is
 * closed before frames are stepped. The padlock and a key's mesh follow the body material in slot
 * 0, so those tests swap that material and run one more frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Engine/Input/Input.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Scenes/Art/Art.h"
#include "Scenes/Art/ColorSpace.h"
#include "Scenes/Art/PressLook.h"
#include "Scenes/Art/ScreenScaledParticles.h"
#include "Scenes/Art/ValueMarks.h"

using namespace Engine;

namespace {

// CIE L*a*b* of an sRGB colour, for distances that match what the eye sees.
Vec3 Lab(Color c) {
    // Undoes the sRGB curve for a channel in 0 to 1, because the matrix below holds only for
    // linear values.
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    const float r = linear(c.r), g = linear(c.g), b = linear(c.b);
    // Each row is divided by the sum of its weights (0.9505, 1 and 1.089), so white comes out as
    // (1, 1, 1) and ends at L = 100 with a and b at 0.
    const Vec3 xyz{(0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.9505f, 0.2126f * r + 0.7152f * g + 0.0722f * b,
                   (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.089f};
    // The straight branch takes over near black. There f(0) = 16/116, so black gets L = 116 *
    // 16/116 - 16 = 0.
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116.0f * f(xyz.y) - 16.0f, 500.0f * (f(xyz.x) - f(xyz.y)), 200.0f * (f(xyz.y) - f(xyz.z))};
}

float Luminance(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

TEST(PaletteTest, ElevenColoursAreClearlyApartAndGlassAloneIsSeeThrough) {
    float closest = 1e9f;
    for (int a = 0; a < Art::PaletteSize; ++a)
        for (int b = a + 1; b < Art::PaletteSize; ++b)
            closest = std::min(closest, glm::distance(Lab(Art::KeyColor(a)), Lab(Art::KeyColor(b))));
    EXPECT_GT(closest, 25.0f);  // far beyond a just-noticeable difference
    for (int v = 0; v < Art::PaletteSize; ++v) {
        const bool glass = v == Art::GlassValue;
        // Comparing with the flag tests both directions: glass must have alpha below 1, and every
        // other value must be fully opaque.
        EXPECT_EQ(Art::KeyColor(v).a < 1.0f, glass) << Art::ColorName(v);
        EXPECT_EQ(Art::MaterialsOf(v).body->transparent, glass) << Art::ColorName(v);
    }
    EXPECT_EQ(Art::ColorName(0), "ClaretRed");
    EXPECT_EQ(Art::ColorName(10), "Glass");
    EXPECT_EQ(Art::KeyColor(42), Art::KeyColor(10));  // out of range: the nearest entry
}

// A blocked key keeps its value's hue (a dim pink must not turn mauve), is darker, and swaps the
// free key's light ring for a dark one, so it differs in more than brightness.
TEST(PaletteTest, PassiveShadesKeepTheirHueAndTurnTheRingDark) {
    for (int v = 0; v < Art::PaletteSize; ++v) {
        const Art::KeyMaterials& m = Art::MaterialsOf(v);
        const Color body = Art::KeyColor(v);
        const Vec3 bodyLab = Art::ToLab(body), passiveLab = Art::ToLab(m.passive->color);
        EXPECT_LT(passiveLab.x, bodyLab.x * 0.9f) << Art::ColorName(v);
        if (v != Art::GlassValue) {  // glass is nearly grey: its hue angle means little
            // Hue is an angle, so the shorter way round counts: 359 and 1 differ by 358 here, and
            // 360 - 358 = 2 passes the limit of 3.
            float shift = std::abs(Art::LabHue(m.passive->color) - Art::LabHue(body));
            EXPECT_LT(std::min(shift, 360.0f - shift), 3.0f) << Art::ColorName(v);
        }
        // Each ring is measured against the body it sits on: the free ring must be lighter than
        // the free body, the blocked ring darker than the passive body.
        EXPECT_GT(Art::ToLab(m.ring->color).x, bodyLab.x) << Art::ColorName(v);
        EXPECT_LT(Art::ToLab(m.passiveRing->color).x, passiveLab.x) << Art::ColorName(v);
    }
}

// Googletest makes a new fixture for each test, so each gets its own App. The visuals are created
// without being handed an App, so it has to exist before the test body starts and outlive it, as a
// member does.
class ArtBuildTest : public ::testing::Test {
protected:
    App app;
};

TEST_F(ArtBuildTest, KeyVisualLaysOutItsMaterialSlotsAsTheKeyExpects) {
    Art::KeyVisual free, passive, glass;
    {
        BuildScope build;
        free = Art::MakeKeyVisual(SceneObject::Create("Key"), 3);
        passive = Art::MakeKeyVisual(SceneObject::Create("Passive"), 3, true);
        glass = Art::MakeKeyVisual(SceneObject::Create("Glass"), Art::GlassValue);
    }
    const auto& slots = free.renderer->SharedMaterials();
    // Stops the test on a wrong count, since the loop below indexes up to slot 16.
    ASSERT_EQ(slots.size(), 17u);
    EXPECT_EQ(slots[0], Art::MaterialsOf(3).body);
    EXPECT_EQ(slots[1], Art::MaterialsOf(3).ring);
    EXPECT_EQ(slots[2], Art::MaterialsOf(3).ring);
    // Slots 3 to 16 all hold outline materials, but only slot 4 may have a width above zero.
    // Comparing with s == 4 catches both a missing outline there and a stray one elsewhere.
    for (int s = 3; s < 17; ++s) {
        EXPECT_EQ(slots[s]->shader, "Outline") << s;
        EXPECT_TRUE(slots[s]->HasFloat("_OutlineWidth")) << s;
        EXPECT_EQ(slots[s]->GetFloat("_OutlineWidth") > 0.0f, s == 4) << s;
    }
    EXPECT_EQ(free.valueText->text, "3");
    EXPECT_GT(free.valueText->GetTransform().Position().y, Art::KeyTopY);  // on the face
    EXPECT_EQ(free.trail->startColor, Art::KeyColor(3));
    EXPECT_EQ(free.mergeEffect->startColor, Art::KeyColor(3));
    EXPECT_FALSE(free.mergeEffect->IsPlaying());

    EXPECT_EQ(passive.renderer->SharedMaterials()[0], Art::MaterialsOf(3).passive);
    EXPECT_EQ(passive.renderer->SharedMaterials()[1], Art::MaterialsOf(3).passiveRing);
    EXPECT_EQ(glass.renderer->SharedMaterials()[4]->GetFloat("_OutlineWidth"), 0.0f);  // no dark shell in glass
}

TEST_F(ArtBuildTest, MergeBurstBringsItsWhiteGlitterAlongWhereverItIsMoved) {
    Art::KeyVisual key;
    {
        BuildScope build;
        key = Art::MakeKeyVisual(SceneObject::Create("Key"), 1);
    }
    auto glitter = key.mergeEffect->GetSceneObject().GetComponentsInChildren<ParticleSystem>();
    ASSERT_EQ(glitter.size(), 2u);  // the burst and its glitter
    ParticleSystem* white = glitter[1];
    app.StepFrames(2);
    EXPECT_EQ(white->PlayCount(), 0);
    key.mergeEffect->GetTransform().SetParent(nullptr);  // as the key does before playing it
    // Only the burst is played by hand, so a play count of 1 on the glitter shows that the call
    // still reaches it after the change of parent.
    key.mergeEffect->Play();
    app.StepFrames(1);
    EXPECT_EQ(white->PlayCount(), 1);
    EXPECT_EQ(white->startColor, Color::White());
    EXPECT_FALSE(white->Particles().empty());
}

TEST_F(ArtBuildTest, CellsAndSlotsGiveTheirVisualChildAndTheRendererTheFlashesTint) {
    BuildScope build;
    SceneObject* cell = SceneObject::Create("Cell");
    for (Art::CellVisual v : {Art::MakeFloorVisual(cell, 0, 0), Art::MakeSocketVisual(cell), Art::MakeGlassVisual(cell, 1, 0),
                              Art::MakeSlotVisual(cell)}) {
        ASSERT_NE(v.child, nullptr);
        ASSERT_NE(v.renderer, nullptr);
        EXPECT_TRUE(v.renderer->GetTransform().IsChildOf(v.child->GetTransform()) ||
                    &v.renderer->GetSceneObject() == v.child);
        EXPECT_EQ(v.child->GetTransform().Parent(), &cell->GetTransform());
        EXPECT_FALSE(v.renderer->SharedMaterials().empty());
    }
    // A gap has no renderer, so code that tints a cell has to expect null here.
    EXPECT_EQ(Art::MakeGapVisual(cell).renderer, nullptr);
    // The checker alternates.
    EXPECT_NE(Art::MakeFloorVisual(cell, 0, 0).renderer->SharedMaterials()[0],
              Art::MakeFloorVisual(cell, 1, 0).renderer->SharedMaterials()[0]);
    // The merge row's flash turns the tile's material white, so a slot that already rested on
    // white would show no change.
    EXPECT_NE(Art::MakeSlotVisual(cell).renderer->SharedMaterials()[0]->color, Color::White());
}

TEST_F(ArtBuildTest, GoalLockStartsUnturnedAndTheKeyEndsOnItsFaceTowardsTheCamera) {
    Art::GoalVisual goal;
    {
        BuildScope build;
        goal = Art::MakeGoalVisual(SceneObject::Create("Goal"), 5);
    }
    EXPECT_EQ(goal.lock->GetTransform().localRotation, IdentityQuat());
    EXPECT_EQ(goal.renderer->SharedMaterials()[0], Art::MaterialsOf(5).body);
    EXPECT_EQ(goal.valueText->text, "5");
    EXPECT_TRUE(goal.shackle->GetTransform().IsChildOf(goal.lock->GetTransform()));
    // The key's face (its up) at the second waypoint looks towards the camera.
    const Vec3 towardsCamera = QuatFromEuler({Art::CameraPitch, 0, 0}) * Vec3(0, 0, -1);
    // For unit vectors 0.8 is the cosine of about 37 degrees, the furthest the face may lean away
    // from the camera direction.
    EXPECT_GT(glm::dot(goal.secondWaypoint->GetTransform().Up(), towardsCamera), 0.8f);
    EXPECT_GT(goal.firstWaypoint->GetTransform().Position().y, goal.secondWaypoint->GetTransform().Position().y);
}

TEST_F(ArtBuildTest, SafeDoorHangsOnItsLeftEdgeAndOpensTowardsTheCamera) {
    Art::SafeVisual safe;
    {
        BuildScope build;
        safe = Art::MakeSafeBox(nullptr, {6.5f, 0, 24.9f});
    }
    Transform& door = safe.door->GetTransform();
    EXPECT_TRUE(safe.dial->GetTransform().IsChildOf(door));
    // The door turns about its own origin, so that origin has to lie left of the box centre at x =
    // 6.5.
    EXPECT_LT(door.Position().x, 6.5f);
    const float closedZ = safe.dial->GetTransform().Position().z;
    // At 120 degrees about y, a point d to the right of the hinge moves by about 0.87 d in z (sin
    // 120), so a hinge near the dial would fail the check below.
    door.SetLocalEulerAngles({0, 120, 0});
    EXPECT_LT(safe.dial->GetTransform().Position().z, closedZ - 0.7f);  // swung out towards -z
}

TEST_F(ArtBuildTest, PressLookSinksAndDarkensTheFaceWhileHeldAndSpringsBack) {
    Image* face = nullptr;
    Transform* faceTransform = nullptr;
    {
        BuildScope build;
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* root = SceneObject::Create("Button", &canvas->GetTransform());
        root->AddComponent<RectTransform>()->sizeDelta = {400, 160};
        root->AddComponent<Button>();
        SceneObject* faceObject = SceneObject::Create("Face", &root->GetTransform());
        faceObject->AddComponent<RectTransform>()->sizeDelta = {400, 160};
        face = faceObject->AddComponent<Image>();
        face->color = Art::ButtonStyles::Green.face;
        faceTransform = &faceObject->GetTransform();
        auto* look = root->AddComponent<Art::PressLook>();
        look->face = faceTransform;
        look->faceGraphic = face;
        look->sink = 10.0f;
    }
    app.StepFrames(1);
    // No position was set on either rect, so a press at the middle of the screen relies on their
    // defaults centring the button.
    const Vec2 centre{app.ScreenWidth() * 0.5f, app.ScreenHeight() * 0.5f};
    Input::InjectPointerDown(centre);
    app.RunFor(0.2);
    EXPECT_NEAR(faceTransform->localPosition.y, -10.0f, 1e-3f);
    EXPECT_LT(face->color.g, Art::ButtonStyles::Green.face.g);
    Input::InjectPointerUp(centre);
    app.RunFor(0.2);
    EXPECT_NEAR(faceTransform->localPosition.y, 0.0f, 1e-3f);
    EXPECT_EQ(face->color, Art::ButtonStyles::Green.face);
}

// The padlock stands on a key for as long as it wears its passive body, pops on a refused tap
// and settles back while the body flashes coral (that key's alone), and goes once the game gives
// the key its free body.
TEST_F(ArtBuildTest, BlockedKeyCarriesAPadlockThatPopsOnARefusalAndGoesWhenFreed) {
    Art::KeyVisual passive, free, other;
    {
        BuildScope build;
        passive = Art::MakeKeyVisual(SceneObject::Create("Passive"), 5, true);
        free = Art::MakeKeyVisual(SceneObject::Create("Free"), 5);
        other = Art::MakeKeyVisual(SceneObject::Create("Other passive"), 5, true);
    }
    app.StepFrames(1);
    Art::BlockedMark* mark = passive.blockedMark;
    SceneObject* badge = mark->badge.Get();
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_FALSE(free.blockedMark->badge->ActiveSelf());
    const Vec3 rest = badge->GetTransform().localPosition;

    const Engine::MaterialPtr passiveBody = Art::MaterialsOf(5).passive;
    const Engine::Color coral = Art::StuckFlashColor;
    // True when c is more than 10 Lab units nearer to coral than the untinted passive body is.
    // With that body at 60, a colour at 45 passes (55 < 60) and one at 52 does not (62).
    auto towardsCoral = [&](Engine::Color c) { return Art::LabDistance(c, coral) + 10.0f < Art::LabDistance(passiveBody->color, coral); };
    mark->Refused();
    app.StepFrames(1);
    EXPECT_TRUE(towardsCoral(passive.renderer->SharedMaterials()[0]->color));
    // The tint must go on a copy for this key; written to the shared passive material, it would
    // colour the other blocked 5 too.
    EXPECT_EQ(other.renderer->SharedMaterials()[0]->color, passiveBody->color);
    EXPECT_TRUE(mark->Shown()) << "a tinted body still reads as blocked";
    // One frame has already run since the refusal, so taking 1/60 s off brings the total to half
    // of PopTime, where the badge should be high and large.
    app.RunFor(Art::BlockedMark::PopTime / 2 - 1.0 / 60);
    EXPECT_GT(badge->GetTransform().localPosition.y, rest.y + 0.2f);
    EXPECT_GT(badge->GetTransform().localScale.x, 1.5f * free.blockedMark->badge->GetTransform().localScale.x);
    app.RunFor(Art::BlockedMark::PopTime);
    EXPECT_NEAR(badge->GetTransform().localPosition.y, rest.y, 1e-4f);
    EXPECT_FALSE(mark->Popping());
    EXPECT_FALSE(mark->Tinted());
    EXPECT_EQ(passive.renderer->SharedMaterials()[0], passiveBody) << "the flash ends on the shared passive body";

    // What ChangeMaterialNormal does to the renderer.
    auto materials = passive.renderer->Materials();
    // This edits a copy of the list; the renderer changes only with SetMaterials, and the badge is
    // checked one frame later.
    materials[0] = Art::MaterialsOf(5).body;
    passive.renderer->SetMaterials(materials);
    app.StepFrames(1);
    EXPECT_FALSE(badge->ActiveSelf());
    free.blockedMark->Refused();  // a free key has nothing to refuse with
    EXPECT_FALSE(free.blockedMark->Popping());
}

// Each value's ring has its own shape, and a key whose value changes (the game hands it the next
// value's materials in a merge) puts on the new value's shape, free or blocked.
TEST_F(ArtBuildTest, AKeysMarkFollowsTheValueItsBodyShows) {
    Art::KeyVisual key;
    {
        BuildScope build;
        key = Art::MakeKeyVisual(SceneObject::Create("Key"), 2, true);
    }
    app.StepFrames(1);
    EXPECT_EQ(key.renderer->mesh, Art::KeyMeshFor(2));
    auto materials = key.renderer->Materials();
    // Only slot 0 is replaced, so the body alone must decide the mesh.
    materials[0] = Art::MaterialsOf(3).body;
    key.renderer->SetMaterials(materials);
    app.StepFrames(1);
    EXPECT_EQ(key.renderer->mesh, Art::KeyMeshFor(3));
    // If both values shared one mesh, the check above would prove nothing.
    EXPECT_NE(Art::KeyMeshFor(3), Art::KeyMeshFor(2));
    EXPECT_EQ(Art::ValueOfBody(Art::MaterialsOf(1).passive.get()), 1) << "DarkBlue is not Blue";
    EXPECT_EQ(Art::ValueOfBody(Art::MaterialsOf(3).passive.get()), 3);
}

TEST_F(ArtBuildTest, ConfettiKeepsItsReferenceSizeOnAnyScreen) {
    std::vector<ParticleSystem*> confetti;
    {
        BuildScope build;
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        confetti = Art::MakeWinConfetti(&canvas->GetTransform());
    }
    ASSERT_FALSE(confetti.empty());
    const float reference = confetti[0]->startSize;
    app.SetScreenSize(540, 1170);
    app.StepFrames(1);
    // The smaller screen must halve the size, so a start size of 30 would become 15.
    EXPECT_NEAR(confetti[0]->startSize, reference * 0.5f, 1e-3f);
    EXPECT_TRUE(confetti[0]->screenSpace);
    EXPECT_FALSE(confetti[0]->IsPlaying());
}

}  // namespace
