#pragma once
// `strongbox levels verify [FILES]` and the other level tools.
#include <string>
#include <vector>

namespace Strongbox {
int RunLevelsCommand(const std::vector<std::string>& args);
}
