/*
 * Builds the splash and loading scenes in code. Both create the managers, a camera, a backdrop,
 * the logo and the title in that order, so the interface pieces stack in the order they are made.
 * The splash then hands over to SplashController; the loading scene adds a progress bar driven by
 * LoadingSlider and, when it runs in a window, a WorldWarmUp whose Done feeds the ready callback.
 */
#include "Scenes/StartupScenes.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Render/Camera.h"
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Tween/Tween.h"
#include "Scenes/InterfaceKit.h"
#include "Scenes/WorldWarmUp.h"
#include "Scripts/Flow/ABManager.h"
#include "Scripts/Flow/LoadingSlider.h"
#include "Scripts/Flow/ScenesManager.h"
#include "Scripts/Flow/SplashController.h"
#include "Scripts/Services/AudioManager.h"
#include "Scripts/Services/MusicPlayer.h"
#include "Scripts/Services/GameSounds.h"
#include "Scripts/Services/OptimizationManager.h"

namespace StartupScenes {

namespace {

using namespace Engine;
using namespace Strongbox::Ui;

constexpr float LogoBobHeight = 18.0f;
constexpr float LogoBobTime = 1.1f;

void MakeCamera() {
    SceneObject* o = SceneObject::Create("Main Camera");
    o->tag = "MainCamera";
    o->AddComponent<Camera>()->backgroundColor = UiColor::Deep;
}

Canvas* Backdrop(const char* name) {
    Canvas* canvas = MakeCanvas(name);
    // Background has to be made first: WorldWarmUp later puts its pictures at the front of the
    // child list, where this layer, drawn after them, hides them.
    RectTransform* background = Stretch(canvas->GetTransform(), "Background");
    AddDecal(*background, nullptr, UiColor::Night);
    RectTransform* fade = Stretch(canvas->GetTransform(), "Fade");
    AddDecal(*fade, Pictures().vignette, UiColor::Deep);
    return canvas;
}

// The strongbox: a gold-rimmed door with a dial and a handle.
RectTransform* Logo(Transform& parent, float size, Vec2 position) {
    // The parts are children of this root and sized as fractions of size, so scaling or moving the
    // root carries the whole logo. They are made back to front. At 360 the door is 302.4 wide, the
    // dial 158.4, and the handle is 28.8 by 108, set 118.8 right of centre.
    RectTransform* root = Element(parent, "Logo", Center, Vec2(size), position);
    Transform& t = root->GetTransform();
    RectTransform* shadow = Element(t, "Shadow", Center, Vec2(size), {0.0f, -size * 0.05f});
    AddDecal(*shadow, Pictures().panel, Color::Black().WithAlpha(0.3f), true);
    RectTransform* body = Element(t, "Body", Center, Vec2(size), {0.0f, 0.0f});
    AddDecal(*body, Pictures().panel, UiColor::GoldDark, true);
    RectTransform* door = Element(t, "Door", Center, Vec2(size * 0.84f), {0.0f, 0.0f});
    AddDecal(*door, Pictures().panel, UiColor::Gold, true);
    RectTransform* dial = Element(t, "Dial", Center, Vec2(size * 0.44f), {0.0f, 0.0f});
    AddDecal(*dial, Pictures().circle, UiColor::GoldDark);
    RectTransform* ring = Element(t, "DialRing", Center, Vec2(size * 0.36f), {0.0f, 0.0f});
    AddDecal(*ring, Pictures().ring, UiColor::GoldLight);
    RectTransform* knob = Element(t, "Knob", Center, Vec2(size * 0.12f), {0.0f, 0.0f});
    AddDecal(*knob, Pictures().circle, UiColor::GoldLight);
    RectTransform* handle = Element(t, "Handle", Center, {size * 0.08f, size * 0.3f}, {size * 0.33f, 0.0f});
    AddDecal(*handle, Pictures().pill, UiColor::GoldDark, true);
    return root;
}

void Title(Transform& parent, float y) {
    RectTransform* title = Element(parent, "Title", Center, {1000.0f, 200.0f}, {0.0f, y});
    AddOutlinedText(*title, "STRONGBOX", 150.0f, UiColor::White);
    RectTransform* tagline = Element(parent, "Tagline", Center, {1000.0f, 90.0f}, {0.0f, y - 130.0f});
    Text* text = AddText(*tagline, "Merge the keys. Crack the box.", 52.0f, UiColor::GoldLight);
    text->bold = false;
}

template <class T>
void ManagerObject(const char* name) {
    SceneObject::Create(name)->AddComponent<T>();
}

}  // namespace

namespace {

// The game's sounds are made on the second frame: the splash's first waits for nothing it does
// not show, and no sound plays before a tap.
Routine AssignSoundsSoon(Ref<AudioManager> manager) {
    co_await NextFrame{};
    // The reference is tested because the manager may be gone by the second frame: a copy removes
    // itself when another AudioManager already lives.
    if (manager) GameSounds::AssignTo(*manager);
}

}  // namespace

void BuildPersistentManagers() {
    ManagerObject<ABManager>("ABManager");
    ManagerObject<ScenesManager>("ScenesManager");
    ManagerObject<OptimizationManager>("OptimizationManager");
    SceneObject* audio = SceneObject::Create("AudioManager");
    auto* manager = audio->AddComponent<AudioManager>();
    manager->audioSource = audio->AddComponent<AudioSource>();
    manager->StartRoutine(AssignSoundsSoon(manager));
    audio->AddComponent<MusicPlayer>();
}

void BuildSplash(Scene&) {
    BuildPersistentManagers();
    MakeCamera();
    Canvas* canvas = Backdrop("Canvas");
    RectTransform* logo = Logo(canvas->GetTransform(), 360.0f, {0.0f, 260.0f});
    // From makes 0 the starting scale, so the logo grows to its laid-out size, overshooting
    // slightly on the way with OutBack.
    Tweens::Scale(logo->GetTransform(), 0.0f, 0.35f).From().SetEase(Ease::OutBack);
    Title(canvas->GetTransform(), -50.0f);
    SceneObject::Create("SplashController")->AddComponent<SplashController>();
}

void BuildLoading(Scene&) {
    BuildPersistentManagers();
    MakeCamera();
    Canvas* canvas = Backdrop("Canvas");
    Transform& t = canvas->GetTransform();
    RectTransform* logo = Logo(t, 360.0f, {0.0f, 260.0f});
    // The target is taken from the laid-out height, so the logo bobs between there and 18 units
    // higher; up and back takes 2.2 s and repeats without end.
    Tweens::LocalMoveY(logo->GetTransform(), logo->GetTransform().localPosition.y + LogoBobHeight, LogoBobTime)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
    Title(t, -50.0f);

    RectTransform* bar = Element(t, "LoadingBar", Bottom, {760.0f, 70.0f}, {0.0f, 420.0f});
    AddImage(*bar, Pictures().pill, Color::Black().WithAlpha(0.35f), true);
    auto* slider = bar->GetSceneObject().AddComponent<Slider>();
    RectTransform* area = Stretch(bar->GetTransform(), "FillArea");
    // Shrinks the stretched area by 20 in each direction, from 760 by 70 to 740 by 50, leaving a
    // rim of the bar around the fill.
    area->sizeDelta = {-20.0f, -20.0f};
    RectTransform* fill = Stretch(area->GetTransform(), "Fill");
    AddDecal(*fill, Pictures().pill, UiColor::Gold, true);
    slider->fillRect = fill;
    // Empties the bar without raising the slider's change event.
    slider->SetValueWithoutNotify(0.0f);
    RectTransform* label = Element(t, "LoadingText", Bottom, {760.0f, 80.0f}, {0.0f, 320.0f});
    Text* text = AddText(*label, "Loading...", 50.0f, UiColor::White.WithAlpha(0.8f));
    text->bold = false;

    auto* loading = bar->GetSceneObject().AddComponent<LoadingSlider>();
    loading->slider = slider;
    loading->sliderText = text;
    // A window run's level then starts with its shaders compiled; a headless one has no use for it.
    // The bar's designed wait gives the warm-up time enough; a slow device keeps it full until done.
    if (App::Current().Headless()) return;
    auto* warmUp = SceneObject::Create("WorldWarmUp")->AddComponent<WorldWarmUp>();
    // WorldWarmUp reads canvas in OnStart to decide whether to queue the interface pictures, so it
    // must be set before the object's first frame.
    warmUp->canvas = &t;
    // Captured as a Ref, so a warm-up object that has been destroyed counts as ready instead of
    // holding up the loading or leaving a dangling pointer. A headless run returns before this and
    // leaves ready as it was.
    loading->ready = [warmUp = Ref<WorldWarmUp>(warmUp)] { return !warmUp || warmUp->Done(); };
}

}  // namespace StartupScenes
