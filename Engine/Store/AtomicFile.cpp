/*
 * Replaces a file so that a reader finds either the old contents or the new, not a mix. The data
 * goes to a temporary file beside the target, is synced and closed, and is then renamed over it;
 * last the folder is synced. A failure before the rename removes the temporary file and leaves the
 * target untouched.
 */
#include "Engine/Store/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace Engine::Store {

namespace {

// Reads errno, so it has to be called before any cleanup such as close() can change it.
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
        // A write may take only part: of 10 bytes with 4 taken, the loop goes on with the other 6.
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
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";

    // A name no other writer can hold (mkstemp makes it with O_EXCL), readable as the file was.
    std::string pattern = path + std::string(TempSuffix) + ".XXXXXX";
    // mkostemp fills in the X's in place, so it needs a writable buffer ending in NUL.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    const std::string temp(name.data());
    if (fd < 0) {
        *error = Describe("cannot create", temp);
        return false;
    }
    // mkostemp creates the file for its owner only; fchmod is not narrowed by the umask.
    bool ok = ::fchmod(fd, 0644) == 0;
    if (!ok) *error = Describe("cannot set the mode of", temp);
    if (ok && !WriteAll(fd, contents)) {
        *error = Describe("cannot write", temp);
        ok = false;
    }
    // The data must be on the disk before the rename, or a power loss could leave the final name
    // on an incomplete file.
    if (ok && ::fsync(fd) != 0) {
        *error = Describe("cannot sync", temp);
        ok = false;
    }
    // close() can report a deferred write error (network and some local file systems).
    if (::close(fd) != 0 && ok) {
        *error = Describe("cannot close", temp);
        ok = false;
    }
    // At this point the new file is complete and the old one is still in place.
    if (ok && beforeRename) beforeRename();
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        *error = Describe("cannot rename over", path);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // A false from here differs from the earlier ones: the new contents are already under the
    // final name, but may not outlast a power loss.
    return SyncFolder(folder, error);
}

bool IsTempFileOf(const std::string& path, const std::string& candidate) {
    const std::string prefix = path + std::string(TempSuffix);
    if (candidate == prefix) return true;
    // The 7 is the dot plus the six characters mkostemp puts in for "XXXXXX".
    return candidate.size() == prefix.size() + 7 && candidate[prefix.size()] == '.' && candidate.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace Engine::Store
