#pragma once
// Reads a whole file from outside the game (a save, a level, a remote config) into memory,
// refusing what could take unbounded memory or block: a file above `limit` bytes, and anything
// that is not a regular file (a FIFO, /dev/zero, a folder). The open never waits on a FIFO.
//
//   std::string error;
//   std::optional<std::string> text = ReadWholeFile(path, &error);
//   if (!text) Log::Warning("cannot use {} ({})", path, error);
#include <cstddef>
#include <optional>
#include <string>

namespace Engine {

// Nothing the game reads from outside comes near this; a bigger file is not one of ours.
inline constexpr std::size_t MaxInputFileBytes = 16u * 1024u * 1024u;

enum class ReadRefusal {
    None,
    Missing,     // no such file
    Unreadable,  // there, but cannot be opened or read (permissions, an I/O error)
    NotRegular,  // a FIFO, a device, a folder
    TooLarge,    // above the limit
};

// The file's bytes, or nullopt with a message in `error` and the kind of refusal in `why`.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr,
                                         ReadRefusal* why = nullptr, std::size_t limit = MaxInputFileBytes);

}  // namespace Engine
