#include <string>
#include <vector>

#include "Main/Commands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return Strongbox::RunCommandLine(args, nullptr);
}
