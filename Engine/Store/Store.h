#pragma once
// The persistent key-value store of integers and strings: <data-dir>/prefs.json.
//
//   Store::Open(dataDir);                    // once at start-up
//   int level = Store::GetInt("LevelIndex", 0);
//   Store::SetInt("LevelIndex", level + 1);  // on disk before this returns
//
// Every write reaches the disk atomically before the call returns: the whole file is written to
// a temporary file in the same folder, flushed and fsynced, renamed over prefs.json, and the
// folder is fsynced, so a crash leaves the old or the new file, never a torn one. A file that
// does not parse is moved aside to prefs.json.corrupt with a logged warning and play starts from
// defaults. A write that fails (full disk, read-only folder) is logged, keeps the value in
// memory, and leaves the last good file in place.
//
// Without Open (tests), the store lives in memory only.
#include <optional>
#include <string>

namespace Engine::Store {

// Opens (and creates) the store in `dataDir`. Returns false when the folder cannot be made;
// the store then runs in memory with a logged warning.
bool Open(const std::string& dataDir);
void Close();  // back to a fresh in-memory store
const std::string& Path();  // the prefs.json in use, empty in memory

bool HasKey(const std::string& key);
int GetInt(const std::string& key, int fallback = 0);
std::string GetString(const std::string& key, const std::string& fallback = "");
void SetInt(const std::string& key, int value);
void SetString(const std::string& key, const std::string& value);
void DeleteKey(const std::string& key);
void DeleteAll();
// How many writes failed to reach the disk since Open.
int FailedWrites();

}  // namespace Engine::Store
