#pragma once
// A fresh folder under /tmp for one test, removed with everything in it when the test ends.
//
//   TempFolder folder;
//   Store::Open(folder.Path() + "/data");
#include <stdlib.h>

#include <cassert>
#include <filesystem>
#include <string>
#include <system_error>

namespace Tests {

class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/strongbox-test-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        assert(made && "mkdtemp failed");
        path_ = made ? made : "";
    }
    ~TempFolder() {
        std::error_code ec;
        // A test may have taken away its own write permission; give it back before removing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace Tests
