#include "Engine/Platform/AssetRoot.h"

#include <filesystem>
#include <system_error>

namespace Engine::Platform {

namespace {

namespace fs = std::filesystem;

// A folder counts as the assets when it holds the remote values every run reads.
bool HoldsAssets(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / "remote-config.json", ec);
}

}  // namespace

std::string FindAssetRoot() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path bin = exe.parent_path();
    for (const fs::path& candidate :
         {bin.parent_path() / "share" / "strongbox", bin / "Assets", bin.parent_path() / "Assets"}) {
        if (HoldsAssets(candidate)) return candidate.lexically_normal().string();
    }
    return {};
}

}  // namespace Engine::Platform
