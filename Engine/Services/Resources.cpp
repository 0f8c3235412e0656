/*
 * Finds the assets folder and reads or lists files under it, and holds the tables behind the asset
 * templates of the header. Each file access goes through Resolve, which refuses a path that leaves
 * the root before joining it to Root(). The root is looked up on first use and then kept, so a
 * platform search has to be set before that. Registered assets live apart from the disk, in one
 * table per type.
 */
#include "Engine/Services/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "Engine/Log/Log.h"

namespace Engine::Resources {

namespace {

namespace fs = std::filesystem;

constexpr const char* AssetsFolderName = "Assets";
constexpr const char* RootVariable = "STRONGBOX_ASSETS";

using TypeTables = std::map<std::type_index, std::map<std::string, std::any>>;

// The type is the outer key, so one path can hold assets of different types without a clash.
TypeTables& Tables() {
    static TypeTables tables;
    return tables;
}

// Empty means not chosen yet, which is what makes Root() run the default lookup.
std::string& ChosenRoot() {
    static std::string root;
    return root;
}

RootSearch& PlatformSearch() {
    static RootSearch search = nullptr;
    return search;
}

std::string FindDefaultRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv(RootVariable); env && *env) return env;
    if (RootSearch search = PlatformSearch()) {
        if (std::string found = search(); !found.empty()) return found;
    }
    return AssetsFolderName;
}

// A resource path names a file inside the root and nothing else: no absolute paths, no "..",
// so a path read from a level file or the command line cannot reach outside the assets.
bool StaysInsideRoot(const std::string& relative) {
    // System calls stop at a NUL, so the path opened would differ from the one checked here.
    if (relative.find('\0') != std::string::npos) return false;
    const fs::path path(relative);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    // Whole components are compared: "a..b" passes, while "Levels/../x" is refused although it
    // would end up inside.
    return std::none_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}

std::optional<fs::path> Resolve(const std::string& relative) {
    if (!StaysInsideRoot(relative)) {
        Log::Warning("resources: refused the path \"{}\": it leaves the assets folder", relative);
        return std::nullopt;
    }
    fs::path path(Root());
    if (!relative.empty()) path /= relative;
    return path;
}

}  // namespace

void SetRoot(const std::string& folder) { ChosenRoot() = folder; }

void SetRootSearch(RootSearch search) { PlatformSearch() = search; }

const std::string& Root() {
    std::string& root = ChosenRoot();
    if (root.empty()) root = FindDefaultRoot();
    return root;
}

std::string PathOf(const std::string& relative) {
    std::optional<fs::path> path = Resolve(relative);
    return path ? path->string() : std::string();
}

std::optional<std::string> ReadText(const std::string& relative) {
    std::optional<fs::path> path = Resolve(relative);
    if (!path) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*path, ec)) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on the output stream, not on this one, so it still gives an
    // empty string rather than nullopt.
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

// Returned as paths relative to the root ("Levels/level_001.json"), ready for ReadText.
std::vector<std::string> ListFiles(const std::string& relativeFolder, const std::string& extension) {
    std::vector<std::string> files;
    std::optional<fs::path> folder = Resolve(relativeFolder);
    if (!folder) return files;
    std::error_code ec;
    for (fs::directory_iterator it(*folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const fs::path name = it->path().filename();
        if (!extension.empty() && name.extension() != extension) continue;
        files.push_back(relativeFolder.empty() ? name.string() : (fs::path(relativeFolder) / name).string());
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

namespace Detail {
// Asking for an unknown type creates its empty table. Map nodes do not move, so the reference
// survives later additions.
std::map<std::string, std::any>& Table(std::type_index type) { return Tables()[type]; }
}  // namespace Detail

void ClearRegistered() {
    // The per-type tables stay (emptied), so a reference to one taken earlier remains valid.
    for (auto& [type, table] : Tables()) table.clear();
}

}  // namespace Engine::Resources
