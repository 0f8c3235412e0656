#pragma once
// `strongbox simulate --level FILE --taps "X,Z;..."`: one level, headless, one JSON line out.
#include <string>
#include <vector>

namespace Strongbox {
int RunSimulate(const std::vector<std::string>& args);
}
