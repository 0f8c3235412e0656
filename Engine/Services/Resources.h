#pragma once
// The resources folder: the game's Assets/ directory, and assets made in code registered under
// a path, loaded by path and type.
//
//   std::optional<std::string> text = Resources::ReadText("Levels/level_001.json");
//   Resources::Register<Sprite>("UI/coin", coinSprite);
//   auto coin = Resources::Load<Sprite>("UI/coin");
//   auto all = Resources::LoadAll<Sprite>("UI");     // every Sprite under "UI/"
//
// The root is --assets DIR (SetRoot), else STRONGBOX_ASSETS, else what the platform's search
// finds (the game binary sets it: share/strongbox of the install prefix, or the build tree's
// Assets/), else Assets/ in the current folder. A path that would leave the root (absolute, or
// with a "..") is refused with a warning: PathOf gives "", ReadText nullopt, ListFiles nothing.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine::Resources {

void SetRoot(const std::string& folder);  // "" goes back to the default lookup
// Where this platform keeps the game's assets ("" when it finds none). The engine knows no
// install layout: the game binary hands in its platform's search before anything is loaded.
using RootSearch = std::string (*)();
void SetRootSearch(RootSearch search);
const std::string& Root();
std::string PathOf(const std::string& relative);  // root joined with a relative path
std::optional<std::string> ReadText(const std::string& relative);
// Files directly in a folder under the root with this extension (".json"; "" for all), sorted by
// name, as paths relative to the root ("Levels/level_001.json") ready for ReadText.
std::vector<std::string> ListFiles(const std::string& relativeFolder, const std::string& extension);

namespace Detail {
std::map<std::string, std::any>& Table(std::type_index type);
}

template <class T>
void Register(const std::string& path, std::shared_ptr<T> asset) {
    Detail::Table(typeid(T))[path] = std::move(asset);
}
template <class T>
std::shared_ptr<T> Load(const std::string& path) {
    auto& table = Detail::Table(typeid(T));
    auto it = table.find(path);
    return it == table.end() ? nullptr : std::any_cast<std::shared_ptr<T>>(it->second);
}
// Every asset of type T whose path is `folder` or lies under `folder/`, in path order.
template <class T>
std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& [path, asset] : Detail::Table(typeid(T)))
        if (folder.empty() || path == folder || path.rfind(folder + "/", 0) == 0)
            out.push_back(std::any_cast<std::shared_ptr<T>>(asset));
    return out;
}
void ClearRegistered();

}  // namespace Engine::Resources
