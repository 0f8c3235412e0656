#pragma once
// The persistent key-value store of integers and strings: <data-dir>/prefs.json.
//
//   Store::Open(dataDir);                    // once at start-up
//   int level = Store::GetInt("LevelIndex", 0);
//   Store::SetInt("LevelIndex", level + 1);  // on disk before this returns
//   {
//       Store::Batch batch;                  // the keys one event changes...
//       Store::SetInt("totalPlayedLevel", 8);
//       Store::SetString("coin", "15");
//   }                                        // ...reach the disk together, in one write
//
// Every write reaches the disk atomically: the whole file is written to a temporary file in the
// same folder, flushed and fsynced, renamed over prefs.json, and the folder is fsynced, so a
// crash leaves the old or the new file, never a torn one. Inside a Batch the values change in
// memory at once and the file is written once, when the outermost Batch ends.
//
// Reading is forgiving, key by key: a value of the wrong type with a clear meaning (500 where
// text is kept, "9" where a number is) is taken with a warning; a number beyond 32 bits is
// clamped with a warning; a value that cannot be read gives that key's fallback with a warning
// naming the key; keys the game does not know are kept and written back as they were (unless the
// save would pass MaxInputFileBytes: it is then written without indentation, and if still too
// large, the file as it was is copied to prefs.json.untrimmed and the largest keys the game
// neither owns (Own) nor used are left out, so the next start can always read it). A file
// that is JSON but for a few damaged values (1e400, bytes that are not UTF-8) has them mended
// (see MendedJson) and keeps every other key, the file as it was copied aside. A file that does
// not parse (or is above MaxInputFileBytes) is moved aside to prefs.json.corrupt
// (then .corrupt.2 ... .corrupt.5, the oldest replaced once all are taken) and play starts from
// defaults. A file that is there but cannot be read (permissions, not a regular file) is never
// overwritten: play runs from memory with one warning.
//
// One game at a time saves into a folder: the store holds a lock on the folder itself (one lock,
// taken the same way every time, whatever happens to the files in it), and a second game on the
// same folder is told so, reads the save and plays without saving. Even two writers never tear
// the save: each writes a temporary file of its own and renames it over the save whole.
// A write that fails (full disk, read-only folder) is logged, keeps the value in memory, and
// leaves the last good file in place.
//
// Without Open (tests), the store lives in memory only.
#include <optional>
#include <string>
#include <vector>

namespace Engine::Store {

inline constexpr const char* FileName = "prefs.json";
inline constexpr const char* LockFileName = "prefs.lock";  // what older builds locked
inline constexpr int MaxCorruptCopies = 5;
// A test hook for the kill test: "N" kills the process with SIGKILL just after the N-th save of
// the run reached the disk, "-N" just before the N-th save's rename (its temporary file written).
inline constexpr const char* KillAtSaveVariable = "STRONGBOX_KILL_AT_SAVE";

// Opens (and creates) the store in `dataDir`. Returns false when the store cannot save there
// (the folder cannot be made, the save cannot be read, another game holds the folder); the store
// then runs in memory with a logged warning.
bool Open(const std::string& dataDir);
void Close();  // back to a fresh in-memory store
const std::string& Path();  // the prefs.json being saved to, empty in memory

// True when `path` is one of the store's own files in `dataDir` (the save, its temporary file,
// its corrupt copies, the lock), through symbolic links too: nothing else may write there.
bool IsOwnFile(const std::string& dataDir, const std::string& path);

bool HasKey(const std::string& key);
int GetInt(const std::string& key, int fallback = 0);
std::string GetString(const std::string& key, const std::string& fallback = "");
void SetInt(const std::string& key, int value);
void SetString(const std::string& key, const std::string& value);
void DeleteKey(const std::string& key);
void DeleteAll();
// How many writes failed to reach the disk since Open.
int FailedWrites();
// How many times the file was written since Open.
int Saves();
// Called after each save has replaced the file (the browser build copies the save folder into
// the browser's lasting storage there, one save at a time); nullptr calls nothing.
void SetAfterSave(void (*hook)());

// Why this run plays without saving; No while it saves, and in memory-only runs (tests) that
// never asked to save.
enum class NotSaving { No, AnotherGame, FolderUnusable, SaveUnreadable, WriteFailed };
NotSaving WhyNotSaving();
// The same, but only the first time it is asked after saving stopped (No before and after): the
// player is told once per run, calmly, not at every frame.
NotSaving NotSavingToTell();

// The keys the game owns, read yet or not: an oversized save never loses them. A name ending in
// '*' stands for every key that begins with the rest ("tipShown_*"). Kept across Open and Close.
void Own(std::vector<std::string> names);

// While alive, changes stay in memory; the outermost Batch writes them all in one save when it
// ends. Batches nest.
class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
};

}  // namespace Engine::Store
