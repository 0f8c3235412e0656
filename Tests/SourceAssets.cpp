// The test and benchmark binaries have no platform layer to find the assets: they read the
// source tree's Assets/ unless a test sets a root of its own (or STRONGBOX_ASSETS is set).
#include <string>

#include "Engine/Services/Resources.h"

namespace {

std::string SourceAssets() { return std::string(STRONGBOX_SOURCE_DIR) + "/Assets"; }

const bool installed = (Engine::Resources::SetRootSearch(SourceAssets), true);

}  // namespace
