/*
 * Reads a regular file whole, up to a size limit, or returns nullopt with a message and a kind of
 * refusal. The file is opened first and examined through its descriptor, so the checks and the
 * reads concern the same file even if the path is replaced meanwhile. Store's Open acts on the
 * kind: a missing file still allows saving, while an unreadable one turns it off.
 */
#include "Engine/Store/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Engine {

namespace {

std::optional<std::string> Refuse(ReadRefusal kind, std::string message, std::string* error, ReadRefusal* why) {
    if (error) *error = std::move(message);
    if (why) *why = kind;
    return std::nullopt;
}

std::string MegabytesOf(std::size_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MB"; }

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error, ReadRefusal* why,
                                         std::size_t limit) {
    if (why) *why = ReadRefusal::None;
    // Non-blocking, so opening a FIFO with no writer returns at once instead of waiting.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        // ENOTDIR means a parent in the path is not a folder, so the file cannot exist either.
        return Refuse(code == ENOENT || code == ENOTDIR ? ReadRefusal::Missing : ReadRefusal::Unreadable,
                      std::strerror(code), error, why);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Saved first because close may change errno.
        const int code = errno;
        ::close(fd);
        return Refuse(ReadRefusal::Unreadable, std::strerror(code), error, why);
    }
    // A folder can be opened read-only without error, so it is turned away here.
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Refuse(ReadRefusal::NotRegular, "not a regular file", error, why);
    }
    // Exactly `limit` bytes still pass; testing before the reserve keeps a huge file from claiming
    // memory.
    if (static_cast<std::size_t>(info.st_size) > limit) {
        ::close(fd);
        return Refuse(ReadRefusal::TooLarge, "larger than " + MegabytesOf(limit), error, why);
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal interrupted the call before any data came, so trying again loses nothing.
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            return Refuse(ReadRefusal::Unreadable, std::strerror(code), error, why);
        }
        // Reads may come up short; 0 alone marks the end, whatever size fstat gave.
        if (n == 0) break;
        // A file that grows while it is read is held to the same limit.
        if (text.size() + static_cast<std::size_t>(n) > limit) {
            ::close(fd);
            return Refuse(ReadRefusal::TooLarge, "larger than " + MegabytesOf(limit), error, why);
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

}  // namespace Engine
