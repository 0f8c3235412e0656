#include "Engine/Store/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Engine::Store {

namespace {

std::string Describe(const char* step, const std::string& path) {
    return std::string(step) + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t n = ::write(fd, contents.data(), contents.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        contents.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The rename only survives a power loss once the folder's entry is on the disk as well.
bool SyncFolder(const std::string& folder, std::string* error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        *error = Describe("cannot open folder", folder);
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    if (!synced) *error = Describe("cannot sync folder", folder);
    ::close(fd);
    return synced;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string* error,
                         void (*beforeRename)()) {
    std::string ignored;
    if (!error) error = &ignored;
    const std::string temp = path + std::string(TempSuffix);
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = Describe("cannot create", temp);
        return false;
    }
    bool ok = WriteAll(fd, contents);
    if (!ok) *error = Describe("cannot write", temp);
    if (ok && ::fsync(fd) != 0) {
        *error = Describe("cannot sync", temp);
        ok = false;
    }
    // close() can report a deferred write error (network and some local file systems).
    if (::close(fd) != 0 && ok) {
        *error = Describe("cannot close", temp);
        ok = false;
    }
    if (ok && beforeRename) beforeRename();
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        *error = Describe("cannot rename over", path);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    return SyncFolder(folder, error);
}

}  // namespace Engine::Store
