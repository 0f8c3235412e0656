// The interface never covers itself or the game: every shipped level's start and every screen
// (win, lose, settings, privacy, a stage's tip card), laid out in-process at the window's size,
// with every optional overlay element switched on (the bundle bar with its label, the daily
// button, the tutorial caption), once with the testers' debug menu hidden and once shown. Rectangles are what
// the interface draws; the game's parts are the screen boxes of the board, the merge row, the
// locks and the safe. The overlaps found go to build/screenshots/layout.txt (none, when green).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <string>
#include <vector>

#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Scenes/LevelData.h"
#include "Scenes/PlayableLevel.h"
#include "Scripts/UI/UIManager.h"
#include "Tests/Screenshots/Shot.h"

namespace {

using Engine::SceneObject;
using Engine::Vec3;

constexpr int Width = 540, Height = 1170;
constexpr float Slack = 1.0f;  // pixels two neighbours may share at their edges

struct Box {
    std::string name;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool Empty() const { return x1 < x0; }
    void Add(float x, float y) { x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y); }
    bool Overlaps(const Box& o) const {
        return !Empty() && !o.Empty() && x0 + Slack < o.x1 && o.x0 + Slack < x1 && y0 + Slack < o.y1 && o.y0 + Slack < y1;
    }
    std::string Text() const { return fmt::format("{} [{:.0f},{:.0f} .. {:.0f},{:.0f}]", name, x0, Height - y1, x1, Height - y0); }
};

// What an interface element draws: its own rect and those of its shown descendants that carry a
// picture or a text.
Box DrawnBox(SceneObject& element) {
    Box box{element.Name()};
    for (Engine::Graphic* g : element.GetComponentsInChildren<Engine::Graphic>()) {
        if (g->EffectiveColor().a <= 0.01f) continue;
        if (auto* text = dynamic_cast<Engine::Text*>(g); text && text->text.empty()) continue;
        Vec3 c[4];
        g->Rect()->WorldCorners(c);
        for (const Vec3& p : c) box.Add(p.x, p.y);
    }
    return box;
}

// The screen box of the game's meshes under a root object.
Box WorldBox(SceneObject* root, const std::string& name) {
    Box box{name};
    if (!root) return box;
    const Engine::Camera* camera = Engine::Camera::Main();
    for (Engine::MeshRenderer* r : root->GetComponentsInChildren<Engine::MeshRenderer>()) {
        if (!r->mesh) continue;
        const Vec3 lo = r->mesh->BoundsMin(), hi = r->mesh->BoundsMax();
        for (int i = 0; i < 8; ++i) {
            const Vec3 local{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
            const Vec3 s = camera->WorldToScreenPoint(r->GetTransform().TransformPoint(local));
            box.Add(s.x, s.y);
        }
    }
    return box;
}

class LaidOutLevel {
public:
    LaidOutLevel(const LevelData& level, bool debugMenu) {
        {
            Engine::BuildScope build;
            PlayableLevel::Build(app.ActiveScene(), level);
        }
        app.RunFor(0.5);
        ui = UIManager::Instance.Get();
        // Everything the overlay may show, at once.
        for (const UIManager::ObjectRef* o :
             {&ui->levelBundleBarParent, &ui->levelBundleDotFillFirst, &ui->levelBundleDotFillSecond, &ui->levelBundleDotFillThird})
            if (*o) (*o)->SetActive(true);
        for (const char* name : {"DailyButton", "TutorialCaption"})
            if (SceneObject* o = app.ActiveScene().FindObject(name)) o->SetActive(true);
        // The testers' menu, shown or not as the remote flag says.
        if (SceneObject* o = app.ActiveScene().FindObject("DebugMenu")) o->SetActive(debugMenu);
        app.StepFrames(1);
    }

    std::vector<Box> GameParts() {
        return {WorldBox(Find("Board"), "board"), WorldBox(Find("MergeRow"), "merge row"), WorldBox(Find("Goals"), "locks"),
                WorldBox(Find("SafeBox"), "safe")};
    }

    // The shown children of an interface object, each as what it draws.
    std::vector<Box> ElementsOf(SceneObject* parent, std::vector<std::string> skip = {}) {
        std::vector<Box> boxes;
        if (!parent) return boxes;
        for (Engine::Transform* child : parent->GetTransform().Children()) {
            SceneObject& o = child->GetSceneObject();
            if (!o.ActiveInHierarchy() || std::find(skip.begin(), skip.end(), o.Name()) != skip.end()) continue;
            if (Box b = DrawnBox(o); !b.Empty()) boxes.push_back(b);
        }
        return boxes;
    }

    SceneObject* Find(const std::string& name) { return app.ActiveScene().FindObject(name); }

    Engine::App app{{1.0 / 60.0, Width, Height, true}};
    UIManager* ui = nullptr;
};

void Collect(const std::string& where, const std::vector<Box>& a, const std::vector<Box>& b, std::vector<std::string>& found,
             bool samePool) {
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = samePool ? i + 1 : 0; j < b.size(); ++j)
            if (a[i].Overlaps(b[j])) found.push_back(where + ": " + a[i].Text() + " overlaps " + b[j].Text());
}

std::vector<std::filesystem::path> ShippedLevels() {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(std::string(STRONGBOX_SOURCE_DIR) + "/Assets/Levels"))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Layout, NoInterfaceElementOverlapsAnotherOrTheGameOnAnyLevelOrScreen) {
    std::vector<std::string> found;
    const auto files = ShippedLevels();
    ASSERT_FALSE(files.empty());
    int screens = 0;
    for (const auto& file : files)
    for (bool debugMenu : {false, true}) {
        std::string error;
        const auto level = LoadLevelFile(file.string(), &error);
        ASSERT_TRUE(level) << error;
        LaidOutLevel laid(*level, debugMenu);
        const std::string where = file.filename().string() + (debugMenu ? " (debug menu)" : "");
        const std::vector<Box> overlay = laid.ElementsOf(laid.ui->canvasGameplay.Get(), {"TopShade"});
        const std::vector<Box> game = laid.GameParts();
        Collect(where, overlay, overlay, found, true);
        // The testers' menu may stand over the game's world (it is see-through), not over the
        // interface.
        std::vector<Box> player;
        for (const Box& b : overlay)
            if (b.name != "DebugMenu") player.push_back(b);
        Collect(where, player, game, found, false);
        if (SceneObject* caption = laid.Find("TutorialCaption")) Collect(where, {DrawnBox(*caption)}, game, found, false);

        {
            // The screens: what each panel holds must not run into each other, and the lose
            // screen keeps the row in view.
            UIManager::ObjectRef tipCard = laid.Find("TipCard");
            for (const UIManager::ObjectRef* screen :
                 {&laid.ui->winParent, &laid.ui->loseParent, &laid.ui->settingsMenu, &laid.ui->privacyPanel, &tipCard}) {
                if (!*screen) continue;
                ++screens;
                (*screen)->SetActive(true);
                for (SceneObject* panel : {(*screen)->GetTransform().Find("Panel") ? &(*screen)->GetTransform().Find("Panel")->GetSceneObject() : nullptr}) {
                    if (!panel) continue;
                    std::vector<Box> inside = laid.ElementsOf(panel);
                    // The title's own text against the panel's other parts (the header band holds it).
                    if (Engine::Transform* title = panel->GetTransform().Find("Header/Title"))
                        inside.push_back(DrawnBox(title->GetSceneObject()));
                    std::vector<Box> parts;
                    for (const Box& b : inside)
                        if (b.name != "Header") parts.push_back(b);
                    Collect(where + " " + (*screen)->Name(), parts, parts, found, true);
                }
                if (*screen == laid.ui->loseParent) {
                    // The cause stays in view: the top bar, the locks, the row and the board.
                    std::vector<Box> front = laid.ElementsOf(screen->Get(), {"Dim", "LightDim"});
                    std::vector<Box> kept = player;  // the modal may cover the testers' menu
                    for (const Box& part : {game[0], game[1], game[2]}) kept.push_back(part);
                    Collect(where + " lose screen", front, kept, found, false);
                }
                (*screen)->SetActive(false);
            }
        }
    }
    Tests::Shot notes("layout");
    notes.Note(fmt::format("{} level starts and {} screens, with the debug menu shown and hidden; overlaps found: {}",
                           files.size(), screens, found.size()));
    for (const std::string& line : found) notes.Note(line);
    EXPECT_TRUE(found.empty()) << found.size() << " overlaps, the first: " << found.front();
}

}  // namespace
