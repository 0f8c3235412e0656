/*
 * Builds a display scene of the game's art: a board, a row of slots, goal stands, a safe, and a
 * strip of interface elements on a canvas. BuildShowcase runs the helpers in turn; the board, row
 * and goals come from constant tables, and their objects hang under one root. The camera is then
 * fitted to a fixed box around them. When animation is asked for, a director component is added to
 * the root last, because it is handed the safe and the particle systems that the earlier steps
 * have made.
 */
#include "Demos/ArtShowcase.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "Engine/Render/Camera.h"
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Tween/Tween.h"
#include "Scenes/Art/Art.h"
#include "Scenes/Art/Parts.h"
#include "Scenes/Art/PressLook.h"
#include "Scenes/Art/UiSkin.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"

namespace Art {

namespace {

using Engine::SceneObject;
using Engine::Vec3;

// The display is laid out along z: the board's last row is at 16, then come the slot row, the
// goals and the safe. RowCentreX is shared by the last three and by the ground, so they stay in
// line.
constexpr float RowZ = 18.88f;
constexpr float RowCentreX = 6.5f;
constexpr float GoalZ = 21.4f;
constexpr float SafeZ = 23.9f;
constexpr float CameraDistance = 60.0f;

enum class Kind { Floor, Socket, Glass, Gap };

// One table entry for Board: x and z serve as both the cell's name and its position, so each pair
// should appear once. Any negative key means no key.
struct ShowCell {
    int x, z;
    Kind kind;
    int key;  // -1: none
    bool passive;
};

// Rows 11..16 of columns 3..9: every key colour, passive keys at the back, each cell kind.
const ShowCell Cells[] = {
    {3, 16, Kind::Floor, 0, false},  {4, 16, Kind::Floor, 1, false},  {5, 16, Kind::Floor, -1, false},
    {6, 16, Kind::Floor, 2, false},  {7, 16, Kind::Floor, 3, false},  {8, 16, Kind::Glass, -1, false},
    {9, 16, Kind::Floor, 4, false},  {3, 15, Kind::Floor, 5, false},  {4, 15, Kind::Socket, -1, false},
    {5, 15, Kind::Floor, 6, false},  {6, 15, Kind::Floor, 7, false},  {7, 15, Kind::Floor, 8, false},
    {8, 15, Kind::Floor, 9, false},  {9, 15, Kind::Floor, 10, false}, {3, 14, Kind::Floor, 3, true},
    {4, 14, Kind::Floor, 6, true},   {5, 14, Kind::Gap, -1, false},   {6, 14, Kind::Floor, 0, true},
    {7, 14, Kind::Socket, 5, false}, {8, 14, Kind::Floor, 9, true},   {9, 14, Kind::Floor, 1, true},
    {3, 13, Kind::Floor, -1, false}, {4, 13, Kind::Floor, 7, true},   {5, 13, Kind::Floor, 8, true},
    {6, 13, Kind::Glass, 2, false},  {7, 13, Kind::Floor, 4, true},   {8, 13, Kind::Floor, -1, false},
    {9, 13, Kind::Socket, -1, false}, {4, 12, Kind::Floor, 10, true}, {5, 12, Kind::Floor, 3, true},
    {6, 12, Kind::Floor, 6, true},   {7, 12, Kind::Floor, 5, true},   {8, 12, Kind::Floor, 2, true},
};
// Key indices from left to right; a negative entry leaves its slot empty. The array's length sets
// the number of slots and the width asked of the tray.
const int RowKeys[] = {3, 3, -1, -1, -1};
const int Goals[] = {4, 7, 9};

void Board(SceneObject* root) {
    for (const ShowCell& c : Cells) {
        SceneObject* cell = Parts::Child(root, fmt::format("Cell {},{}", c.x, c.z), {float(c.x), 0, float(c.z)});
        switch (c.kind) {
            case Kind::Floor: MakeFloorVisual(cell, c.x, c.z); break;
            case Kind::Socket: MakeSocketVisual(cell); break;
            case Kind::Glass: MakeGlassVisual(cell, c.x, c.z); break;
            // This continue belongs to the for loop, not the switch: a gap gets neither the board
            // base nor a key, even if its entry names one.
            case Kind::Gap: MakeGapVisual(cell); continue;
        }
        MakeBoardBase(cell);
        if (c.key < 0) continue;
        // Passive keys sit a quarter unit lower than the others.
        SceneObject* key = Parts::Child(cell, "Key", {0, c.passive ? -0.25f : 0.0f, 0});
        MakeKeyVisual(key, c.key, c.passive);
    }
}

void MergeRow(SceneObject* root) {
    const int slots = static_cast<int>(std::size(RowKeys));
    // Centres the slots, one unit apart, on RowCentreX: five slots start at 6.5 - 4 * 0.5 = 4.5
    // and end at 8.5.
    const float x0 = RowCentreX - (slots - 1) * 0.5f;
    MakeRowTray(root, {RowCentreX, 0, RowZ}, slots);
    for (int i = 0; i < slots; ++i) {
        SceneObject* slot = Parts::Child(root, fmt::format("Slot {}", i), {x0 + i, 0, RowZ});
        MakeSlotVisual(slot);
        if (RowKeys[i] < 0) continue;
        KeyVisual key = MakeKeyVisual(Parts::Child(slot, "Key"), RowKeys[i]);
        // In the row the outline is off.
        auto materials = key.renderer->Materials();
        // Touches only the even material indices from 4 up (4, 6, 8 and so on). With four
        // materials or fewer the loop does nothing.
        for (size_t s = 4; s < materials.size(); s += 2) materials[s]->SetFloat("_OutlineWidth", 0.0f);
        key.renderer->SetMaterials(materials);
    }
}

void GoalStands(SceneObject* root) {
    const int count = static_cast<int>(std::size(Goals));
    for (int i = 0; i < count; ++i) {
        // Offsets are counted from the middle index, so the group stays centred for any count:
        // three goals stand at 4.6, 6.5 and 8.4.
        const float x = RowCentreX + (i - (count - 1) * 0.5f) * 1.9f;
        MakeGoalVisual(Parts::Child(root, fmt::format("Goal {}", i), {x, 0, GoalZ}), Goals[i]);
    }
}

// The level camera: pitched down, orthographic, sized so the bounds fill the screen's width or
// height, whichever binds.
void FrameCamera(Engine::Camera& camera, Vec3 min, Vec3 max) {
    const Engine::Quat rotation = Engine::QuatFromEuler({CameraPitch, 0, 0});
    const Vec3 up = rotation * Vec3(0, 1, 0), forward = rotation * Vec3(0, 0, 1);
    float low = 1e9f, high = -1e9f;
    // Each bit of i picks min or max on one axis, which visits all eight corners of the box; i = 5
    // gives max x, min y, max z. Projecting them on the camera's up axis yields the height the box
    // takes on screen.
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
        low = std::min(low, glm::dot(corner, up));
        high = std::max(high, glm::dot(corner, up));
    }
    const float margin = 1.2f;
    // The orthographic size is half the view's height, so the half width is divided by the aspect
    // to compare with it. A box 8 wide at aspect 0.5 needs 4 * 1.2 / 0.5 = 9.6. The width can be
    // read straight from x because the camera is only pitched, which leaves its right axis along
    // world x.
    const float size = std::max((high - low) * 0.5f * margin, (max.x - min.x) * 0.5f * margin / camera.Aspect());
    camera.orthographic = true;
    camera.orthographicSize = size;
    camera.farClip = CameraDistance * 3;
    camera.GetTransform().localRotation = rotation;
    // Puts the camera level with the middle of the projected height, then backs it off along its
    // view. In an orthographic view that distance doesn't change the picture's scale, only what
    // falls between the clip planes.
    camera.GetTransform().localPosition =
        Vec3((min.x + max.x) * 0.5f, 0, 0) + up * ((low + high) * 0.5f) - forward * CameraDistance;
}

// A strip of the interface skin: the coin counter, the cog, a switch, the hand and a button.
Engine::RectTransform* Element(SceneObject* parent, const char* name, Engine::Vec2 anchor, Engine::Vec2 size,
                               Engine::Vec2 position) {
    SceneObject* o = Parts::Child(parent, name);
    auto* rect = o->AddComponent<Engine::RectTransform>();
    // Both anchors get the same point, so the element is placed relative to a single spot of its
    // parent and its size comes from sizeDelta alone.
    rect->SetAnchors(anchor, anchor);
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return rect;
}

// The sprite is taken by value: the callers pass members of a const skin, so the skin keeps its
// own reference and only the copy is moved into the image.
Engine::Image* Picture(Engine::RectTransform* rect, std::shared_ptr<Engine::Sprite> sprite, Engine::Color color,
                       bool sliced = false) {
    auto* image = rect->GetSceneObject().AddComponent<Engine::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->type = sliced ? Engine::ImageType::Sliced : Engine::ImageType::Simple;
    return image;
}

void Interface() {
    const UiSkin& skin = UiSprites();
    SceneObject* canvas = Parts::Child(nullptr, "Canvas");
    canvas->AddComponent<Engine::Canvas>();
    using Engine::Color;
    auto* pill = Element(canvas, "CoinPill", {0.5f, 1.0f}, {300, 100}, {300, -110});
    Picture(pill, skin.pill, Color::Black().WithAlpha(0.3f), true);
    Picture(Element(&pill->GetSceneObject(), "Coin", {0.0f, 0.5f}, {96, 96}, {50, 0}), skin.coin, Color::White());
    auto* amount = Element(&pill->GetSceneObject(), "Amount", {0.5f, 0.5f}, {180, 90}, {30, 0})
                       ->GetSceneObject().AddComponent<Engine::Text>();
    amount->text = "1.25K";
    amount->fontSize = 56;
    Picture(Element(canvas, "Cog", {0.0f, 1.0f}, {110, 110}, {90, -110}), skin.gear, Color::White());
    auto* track = Element(canvas, "Switch", {0.5f, 0.0f}, {168, 92}, {-300, 420});
    Picture(track, skin.pill, ButtonStyles::Green.face, true);
    // Shows the switch at its right end: half the track is 84 and half the knob 44, so an offset
    // of 38 leaves 2 units at the side, the same as above and below.
    Picture(Element(&track->GetSceneObject(), "Knob", {0.5f, 0.5f}, {88, 88}, {38, 0}), skin.knob, Color::White());
    auto* hand = Element(canvas, "Hand", {0.5f, 0.0f}, {140, 170}, {120, 700});
    Picture(hand, skin.hand, Color::White());

    auto* button = Element(canvas, "Button", {0.5f, 0.0f}, {520, 170}, {120, 380});
    button->GetSceneObject().AddComponent<Engine::Button>();
    // The lip has the face's size but lies 14 units lower, so a strip of it reaches past the
    // face's bottom edge. The label is a child of the face, so it moves with it.
    Picture(Element(&button->GetSceneObject(), "Lip", {0.5f, 0.5f}, {520, 170}, {0, -14}), skin.button,
            ButtonStyles::Green.lip, true);
    auto* face = Element(&button->GetSceneObject(), "Face", {0.5f, 0.5f}, {520, 170}, {0, 0});
    auto* faceImage = Picture(face, skin.button, ButtonStyles::Green.face, true);
    auto* label = Element(&face->GetSceneObject(), "Label", {0.5f, 0.5f}, {520, 170}, {0, 4})
                      ->GetSceneObject().AddComponent<Engine::Text>();
    label->text = "Next";
    label->fontSize = 76;
    label->outlineColor = Color::Black().WithAlpha(0.35f);
    auto* look = button->GetSceneObject().AddComponent<PressLook>();
    look->face = &face->GetTransform();
    look->faceGraphic = faceImage;
    // Kept below the lip's 14 unit offset.
    look->sink = 12.0f;
}

// Plays what the game would, one after another: a merge burst, a slot's flashes, the safe.
class ShowcaseDirector : public Engine::Component {
public:
    // Both fields are filled in after AddComponent has returned; Play reads neither until its
    // first wait is over. The pointers in bursts don't own the particle systems, which live in the
    // same tree as the director.
    SafeVisual safe;
    std::vector<Engine::ParticleSystem*> bursts;

protected:
    void OnStart() override { StartRoutine(Play()); }

private:
    // The tweens are started and not awaited; the waits match their lengths by hand, so a changed
    // duration needs its wait changed too. Bursts and dial start at about 0.3 s, the door at 0.8
    // s, and at 1.3 s the safe's effect plays while the door turns back from 120 to 100 degrees.
    Engine::Routine Play() {
        co_await Engine::WaitSeconds{0.3f};
        for (Engine::ParticleSystem* p : bursts) p->Play();
        Engine::Tweens::LocalRotate(safe.dial->GetTransform(), {0, 0, 270}, 0.5f).SetEase(Engine::Ease::Linear);
        co_await Engine::WaitSeconds{0.5f};
        Engine::Tweens::LocalRotate(safe.door->GetTransform(), {0, 120, 0}, 0.5f).SetEase(Engine::Ease::Linear);
        co_await Engine::WaitSeconds{0.5f};
        safe.effect->Play();
        Engine::Tweens::LocalRotate(safe.door->GetTransform(), {0, 100, 0}, 0.2f).SetEase(Engine::Ease::Linear);
    }
};

}  // namespace

void BuildShowcase(bool animate) {
    SceneObject* root = Parts::Child(nullptr, "Showcase");
    Board(root);
    MergeRow(root);
    GoalStands(root);
    SafeVisual safe = MakeSafeBox(root, {RowCentreX, 0, SafeZ});
    MakeSceneLight(nullptr);
    MakeGround(nullptr, {RowCentreX, 0, 16.0f});

    SceneObject* cameraObject = Parts::Child(nullptr, "Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    DressCamera(*camera);
    // Comes after DressCamera so that the projection, size, far clip and transform set here are
    // the ones that stand. The box runs from x 2.5 to 10.5, whose middle is RowCentreX, and
    // reaches one unit behind the safe's position.
    FrameCamera(*camera, {2.5f, 0, 11.5f}, {10.5f, 3.2f, SafeZ + 1.0f});

    Interface();
    if (!animate) return;
    auto* director = root->AddComponent<ShowcaseDirector>();
    director->safe = safe;
    // Searches by name through what is under the root at this moment, so effects added later, or
    // outside the root, would not be played.
    for (auto* p : root->GetComponentsInChildren<Engine::ParticleSystem>())
        if (p->Name() == "MergeEffect" || p->Name() == "CloseEffect") director->bursts.push_back(p);
}

}  // namespace Art
