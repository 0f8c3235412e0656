#pragma once
// Replaces a file so that a crash or a power loss leaves either the old or the new contents,
// never a torn mix: the text goes to a temporary file of this writer's own in the same folder
// (`path` + TempSuffix + "." and six random characters), is flushed to the disk, renamed over `path`,
// and the folder itself is flushed so the rename is durable too. Two writers racing on one file
// never share a temporary file, so the last rename wins whole and neither leaves it empty.
//
//   std::string error;
//   if (!WriteFileAtomically(folder + "/prefs.json", text, &error)) Log::Error("... {}", error);
#include <string>
#include <string_view>

namespace Engine::Store {

inline constexpr std::string_view TempSuffix = ".tmp";

// False with what failed in `error`; the file at `path` is then untouched. `beforeRename` (for
// the kill test) runs once the temporary file is complete, just before it replaces `path`.
bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string* error,
                         void (*beforeRename)() = nullptr);

// True for the temporary files WriteFileAtomically makes for `path` (and the single shared name
// older builds used), so a start can clear those a crash left behind.
bool IsTempFileOf(const std::string& path, const std::string& candidate);

}  // namespace Engine::Store
