// Every arrow points down: each include line of the game's sources must name a layer the including
// layer may use. The layers share one include root, so the libraries alone would not catch a
// header-only step up (a scene including Main/, the engine including a script).
//
//   Main/ -> Tools/ -> Scenes/ -> Scripts/ -> Core/ -> Engine/ (but Platform/)
//   Main/ -> Demos/ -> Scenes/     Scripts/ -> Rules/
//   Main/ -> Library/ -> Core/     (Demos/ may use Library/ too)
//   Main/ -> Engine/Platform/ -> Engine/
//
// Rules/ holds the game's rules on plain values and includes nothing of ours but itself: the
// game's components, the scene builders and the level tools ask it, never the other way.
// Within Scripts/, the board and the gameplay (cells, keys, merge row, locks) report to the
// level's LevelStatus and never reach the interface (Scripts/UI) or the flow (Scripts/Flow),
// which listen to it. Demos/ (the demo scenes and the library parts only they use) stands beside
// Tools/: only Main/ offers it, and nothing of the game includes it. Library/ (the utility
// library's parts that the game does not use) stands beside it the same way: the day the game
// needs one of them, it moves back into Core/.
//
// Of the platform, the command line sees only its settings (WindowRunner.h); the rest is for
// Main/main.cpp, the one file of the binary that links it.
// Nothing but Engine/Platform/ includes SDL or OpenGL headers. Tests/ and Bench/ may include any
// layer and are not read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path Root = STRONGBOX_SOURCE_DIR;

// The layer a path of the tree belongs to ("Engine/Platform/Window.h" -> "Platform"); empty for
// a path outside the layered folders.
std::string LayerOf(const std::string& path) {
    if (path.rfind("Engine/Platform/", 0) == 0) return "Platform";
    for (const char* layer : {"Rules", "Engine", "Core", "Library", "Scripts", "Scenes", "Tools", "Demos", "Main"})
        if (path.rfind(std::string(layer) + "/", 0) == 0) return layer;
    return {};
}

// The layers each layer may include, itself among them.
const std::set<std::string>& AllowedFrom(const std::string& layer) {
    static const std::map<std::string, std::set<std::string>> allowed = {
        {"Rules", {"Rules"}},
        {"Engine", {"Engine"}},
        {"Platform", {"Platform", "Engine"}},
        {"Core", {"Core", "Engine"}},
        {"Library", {"Library", "Core", "Engine"}},
        {"Scripts", {"Scripts", "Rules", "Core", "Engine"}},
        {"Scenes", {"Scenes", "Scripts", "Rules", "Core", "Engine"}},
        {"Tools", {"Tools", "Scenes", "Scripts", "Rules", "Core", "Engine"}},
        {"Demos", {"Demos", "Library", "Scenes", "Scripts", "Rules", "Core", "Engine"}},
        {"Main", {"Main", "Tools", "Demos", "Library", "Scenes", "Scripts", "Rules", "Core", "Engine", "Platform"}},
    };
    return allowed.at(layer);
}

bool IsWindowHeader(const std::string& header) {
    static const std::regex window(R"(^(SDL[^/]*|SDL2/.*|GL/.*|GLES[0-9]*/.*|EGL/.*|KHR/.*)$)");
    return std::regex_match(header, window);
}

// What is wrong with `from` (a path of the tree) including `line`'s header; empty when nothing.
// A quoted name that is not a path from the root is read beside the including file.
std::string Problem(const std::string& from, const std::string& line) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::smatch m;
    if (!std::regex_search(line, m, include)) return {};
    const std::string layer = LayerOf(from);
    const std::string header = m[2];
    if (m[1] == "<") {
        if (layer != "Platform" && IsWindowHeader(header))
            return from + " includes <" + header + ">: only Engine/Platform/ talks to SDL and OpenGL";
        return {};
    }
    std::string target = header;
    if (LayerOf(target).empty()) {
        const fs::path beside = fs::path(from).parent_path() / header;
        target = beside.lexically_normal().generic_string();
    }
    const std::string to = LayerOf(target);
    const bool play = from.rfind("Scripts/Board/", 0) == 0 || from.rfind("Scripts/Gameplay/", 0) == 0;
    const bool listener = target.rfind("Scripts/UI/", 0) == 0 || target.rfind("Scripts/Flow/", 0) == 0;
    if (play && listener)
        return from + " includes \"" + header +
               "\": the board and the gameplay report to the level; they never call the interface or the flow";
    if (layer == "Main" && to == "Platform" && from != "Main/main.cpp" && target != "Engine/Platform/WindowRunner.h")
        return from + " includes \"" + header + "\": only Main/main.cpp links the platform";
    if (to.empty() || AllowedFrom(layer).count(to)) return {};
    return from + " includes \"" + header + "\": " + layer + " may not reach " + to;
}

std::vector<std::string> SourcesOfTheTree() {
    std::vector<std::string> files;
    for (const char* dir : {"Rules", "Engine", "Core", "Library", "Scripts", "Scenes", "Tools", "Demos", "Main"}) {
        if (!fs::exists(Root / dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(Root / dir)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".hpp" || ext == ".inl"))
                files.push_back(fs::relative(entry.path(), Root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(IncludeArrows, TheRulesAllowTheArrowsDownAndRefuseTheOnesUp) {
    struct Case {
        const char* from;
        const char* line;
        bool allowed;
    };
    const Case cases[] = {
        {"Scripts/Gameplay/Key.cpp", "#include \"Engine/Scene/SceneObject.h\"", true},
        {"Scripts/Gameplay/Key.cpp", "#include \"Core/Utility/Random.h\"", true},
        {"Scenes/GameScenes.cpp", "#include \"Scripts/Debug/AutoPlayer.h\"", true},
        {"Tools/LevelSolver.cpp", "#include \"Scenes/LevelData.h\"", true},
        {"Main/Commands.cpp", "#include \"Tools/LevelsCommand.h\"", true},
        {"Main/Commands.h", "#include \"Engine/Platform/WindowRunner.h\"", true},
        {"Main/main.cpp", "#include \"Engine/Platform/AssetRoot.h\"", true},
        {"Main/PlayCommand.cpp", "#include \"Engine/Platform/AssetRoot.h\"", false},
        {"Engine/Platform/Window.cpp", "#include <SDL.h>", true},
        {"Engine/Platform/Window.cpp", "  #  include \"Engine/Math/Math.h\"", true},
        {"Scripts/Gameplay/Key.cpp", "#include <vector>", true},
        {"Scripts/Board/GridManager.cpp", "#include \"Rules/BoardRules.h\"", true},
        {"Tools/LevelBots.cpp", "#include \"Rules/LevelModel.h\"", true},
        {"Rules/LevelModel.cpp", "#include \"Rules/LevelBoard.h\"", true},
        {"Rules/LevelModel.cpp", "#include \"Engine/Log/Log.h\"", false},
        {"Rules/LevelModel.cpp", "#include \"Scripts/Board/Grid.h\"", false},
        {"Rules/LevelModel.cpp", "#include \"Scenes/LevelData.h\"", false},
        {"Core/UI/UIButton.cpp", "#include \"Rules/LevelModel.h\"", false},
        {"Engine/Scene/App.cpp", "#include \"Rules/LevelModel.h\"", false},
        {"Rules/LevelModel.cpp", "#include <SDL.h>", false},
        {"Scripts/Gameplay/GoalControllerQueue.cpp", "#include \"Scripts/Gameplay/LevelStatus.h\"", true},
        {"Scripts/Board/Grid.cpp", "#include \"Scripts/Input/SelectionManager.h\"", true},
        {"Scripts/Gameplay/GoalControllerGoals.cpp", "#include \"Scripts/UI/UIManager.h\"", false},
        {"Scripts/Board/Grid.cpp", "#include \"Scripts/Flow/TutorialController.h\"", false},
        {"Scripts/Flow/TutorialController.cpp", "#include \"Scripts/Board/Grid.h\"", true},
        {"Main/PlayCommand.cpp", "#include \"Demos/DemoScenes.h\"", true},
        {"Demos/RoadDemoScene.cpp", "#include \"Scripts/Board/Grid.h\"", true},
        {"Scenes/GameScenes.cpp", "#include \"Demos/DemoScenes.h\"", false},
        {"Scripts/Board/Grid.cpp", "#include \"Demos/Road/AStar.h\"", false},
        {"Demos/DemoScenes.cpp", "#include \"Tools/LevelFile.h\"", false},
        {"Library/Threading/JobScheduler.cpp", "#include \"Core/Utility/Errors.h\"", true},
        {"Demos/PanelsDemoScene.cpp", "#include \"Library/UI/UIView.h\"", true},
        {"Scripts/Flow/LevelManager.cpp", "#include \"Library/Threading/JobScheduler.h\"", false},
        {"Scenes/LevelScene.cpp", "#include \"Library/Utility/CollectionHelper.h\"", false},
        {"Core/Patterns/ClaimInstance.h", "#include \"Library/Patterns/Singleton.h\"", false},
        {"Library/UI/UIView.h", "#include \"Scripts/Flow/LevelManager.h\"", false},
        {"Scripts/Gameplay/Key.cpp", "// #include \"Scenes/LevelData.h\" in a comment", true},
        {"Scenes/GameScenes.cpp", "#include \"Main/Commands.h\"", false},
        {"Engine/Platform/WindowRunner.cpp", "#include \"Main/Commands.h\"", false},
        {"Engine/Scene/App.cpp", "#include \"Engine/Platform/Window.h\"", false},
        {"Engine/Scene/App.cpp", "#include \"Scripts/Gameplay/Key.h\"", false},
        {"Core/UI/UIButton.cpp", "#include \"Scripts/Flow/LevelManager.h\"", false},
        {"Scripts/Flow/LevelManager.cpp", "#include \"Scenes/LevelData.h\"", false},
        {"Scripts/Flow/LevelManager.cpp", "#include \"Tools/LevelFile.h\"", false},
        {"Scenes/Simulate.cpp", "#include \"Tools/LevelVerifier.h\"", false},
        {"Scenes/Simulate.cpp", "#include \"Engine/Platform/Window.h\"", false},
        {"Scenes/LevelScene.cpp", "#include <SDL.h>", false},
        {"Engine/Render/Mesh.cpp", "#include <GL/gl.h>", false},
        {"Scripts/Services/Audio.cpp", "#include <SDL2/SDL_mixer.h>", false},
        // a name beside the including file is read as the file it is
        {"Engine/Platform/Window.cpp", "#include \"GlLoader.h\"", true},
        {"Engine/Scene/App.cpp", "#include \"../Platform/Window.h\"", false},
    };
    for (const Case& c : cases) {
        const std::string problem = Problem(c.from, c.line);
        EXPECT_EQ(problem.empty(), c.allowed) << c.from << ": " << c.line << " -> " << problem;
    }
}

TEST(IncludeArrows, NoSourceOfTheTreeIncludesALayerAboveIt) {
    const std::vector<std::string> files = SourcesOfTheTree();
    ASSERT_GT(files.size(), 100u) << "the tree was not found under " << Root;
    std::vector<std::string> problems;
    for (const std::string& file : files) {
        std::ifstream in(Root / file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            if (std::string problem = Problem(file, line); !problem.empty())
                problems.push_back(problem + " (line " + std::to_string(number) + ")");
    }
    std::string all;
    for (const std::string& p : problems) all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " arrows point the wrong way:" << all;
}

}  // namespace
