#include "Engine/Store/Store.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <vector>
#include <system_error>

#include "Engine/Json/Json.h"
#include "Engine/Log/Log.h"
#include "Engine/Store/AtomicFile.h"
#include "Engine/Store/MendedJson.h"
#include "Engine/Store/WholeFile.h"

namespace Engine::Store {

namespace {

namespace fs = std::filesystem;

constexpr const char* CorruptSuffix = ".corrupt";
constexpr const char* UntrimmedSuffix = ".untrimmed";
constexpr int FileIndent = 2;

struct State {
    // Every key as it was read or set; values the game does not understand are kept as they are.
    std::map<std::string, Json::Value> values;
    std::string path;  // empty: in memory only
    int failedWrites = 0;
    int saves = 0;
    int batchDepth = 0;
    bool unsaved = false;  // a change inside a batch waits for its end
    int lockFd = -1;
    int killAtSave = 0;  // see KillAtSaveVariable; 0: never
    std::set<std::string> warnedKeys;
    std::set<std::string> usedKeys;  // read or written by the game this run
    bool warnedAboutSize = false;
    bool keptUntrimmed = false;  // the save as it was before the first trim is aside
    NotSaving notSaving = NotSaving::No;
    bool toldNotSaving = false;
};

// The keys the game owns, whether it has read them yet or not; they outlive Close.
std::vector<std::string>& OwnedNames() {
    static std::vector<std::string> names;
    return names;
}

bool Owned(const std::string& key) {
    for (const std::string& name : OwnedNames()) {
        if (!name.empty() && name.back() == '*') {
            if (key.compare(0, name.size() - 1, name, 0, name.size() - 1) == 0) return true;
        } else if (key == name) {
            return true;
        }
    }
    return false;
}

State& Current() {
    static State state;
    return state;
}

// Outside State: a hook outlives every Open and Close.
void (*afterSave)() = nullptr;

// One warning per key and open: a getter called every frame must not flood the log.
template <class... Args>
void WarnOnce(const std::string& key, fmt::format_string<Args...> format, Args&&... args) {
    if (!Current().warnedKeys.insert(key).second) return;
    Log::Warning(format, std::forward<Args>(args)...);
}

std::string Shown(const Json::Value& value) {
    std::string text = value.dump(-1, ' ', false, Json::Value::error_handler_t::replace);
    constexpr size_t MaxShown = 40;
    if (text.size() > MaxShown) text = text.substr(0, MaxShown) + "...";
    return text;
}

int Clamped(long long n) { return static_cast<int>(n < INT_MIN ? INT_MIN : n > INT_MAX ? INT_MAX : n); }

// A whole number written as text ("9", " 12 "); nullopt for anything else.
std::optional<long long> WholeNumberIn(const std::string& text) {
    size_t begin = text.find_first_not_of(' ');
    size_t end = text.find_last_not_of(' ');
    if (begin == std::string::npos) return std::nullopt;
    if (text[begin] == '+') ++begin;
    long long n = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    auto [stop, ec] = std::from_chars(first, last, n);
    if (first == last || stop != last) return std::nullopt;
    if (ec == std::errc::result_out_of_range) return text[begin] == '-' ? LLONG_MIN : LLONG_MAX;
    if (ec != std::errc()) return std::nullopt;
    return n;
}

// Values the game never saves are kept as they are, unless they nest deeper than any sane save:
// writing such a value back would blow the file up (and the writer recurses per level).
constexpr int MaxKeptDepth = 8;

bool ShallowEnough(const Json::Value& value, int depth = 0) {
    if (!value.is_structured()) return true;
    if (depth >= MaxKeptDepth) return false;
    for (const Json::Value& item : value)
        if (!ShallowEnough(item, depth + 1)) return false;
    return true;
}

std::string Encode(const std::map<std::string, Json::Value>& values, int indent) {
    Json::Value json = Json::Value::object();
    for (const auto& [key, value] : values) json[key] = value;
    // Invalid UTF-8 is written as U+FFFD rather than failing the whole save.
    return json.dump(indent, ' ', false, Json::Value::error_handler_t::replace) + "\n";
}

// Copies the save as it is on the disk aside once per run, before anything is trimmed from it.
bool KeepUntrimmedAside(State& s) {
    if (s.keptUntrimmed) return true;
    std::error_code ec;
    if (!fs::exists(s.path, ec)) {
        s.keptUntrimmed = true;
        return true;
    }
    const std::string aside = s.path + UntrimmedSuffix;
    fs::copy_file(s.path, aside, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        Log::Error("store: the save would pass {} MB and {} could not be kept aside ({}); nothing is trimmed",
                   MaxInputFileBytes / (1024 * 1024), aside, ec.message());
        return false;
    }
    s.keptUntrimmed = true;
    return true;
}

// The save stays one the next start can read: past MaxInputFileBytes it is written without
// indentation, and if even that is too large, the save as it was is copied aside and the
// largest values the game neither owns nor used this run are left out until it fits. Keys the
// game owns are never left out, read yet or not. Nullopt when the copy could not be made.
std::optional<std::string> Encoded(State& s) {
    std::string text = Encode(s.values, FileIndent);
    if (text.size() <= MaxInputFileBytes) return text;
    text = Encode(s.values, -1);
    if (text.size() <= MaxInputFileBytes) return text;
    if (!KeepUntrimmedAside(s)) return std::nullopt;
    std::vector<std::pair<size_t, std::string>> foreign;  // (size, key), largest first
    for (const auto& [key, value] : s.values)
        if (s.usedKeys.count(key) == 0 && !Owned(key)) foreign.emplace_back(Encode({{key, value}}, -1).size(), key);
    std::sort(foreign.begin(), foreign.end(), std::greater<>());
    size_t size = text.size();
    int dropped = 0;
    for (const auto& [bytes, key] : foreign) {
        if (size <= MaxInputFileBytes) break;
        s.values.erase(key);
        size -= std::min(size, bytes - 2);  // the braces and the newline stay
        ++dropped;
    }
    if (!s.warnedAboutSize)
        Log::Warning("store: the save would pass {} MB; left out {} keys the game does not own (the save as it "
                     "was is {})",
                     MaxInputFileBytes / (1024 * 1024), dropped, s.path + UntrimmedSuffix);
    s.warnedAboutSize = true;
    return Encode(s.values, -1);
}

void Use(const std::string& key) { Current().usedKeys.insert(key); }

void KillHere() {
    ::kill(::getpid(), SIGKILL);
    ::pause();
}

// The one place a save reaches the disk: the whole file, atomically. A platform whose files
// need a further step to last (a browser's storage) takes it here, after the rename.
bool WriteSave(const std::string& path, std::string_view text, std::string* error, void (*beforeRename)()) {
    return WriteFileAtomically(path, text, error, beforeRename);
}

// Every change goes to the disk at once (or at the end of its batch). On failure the memory keeps
// the value, so the next write that succeeds saves it along with everything else.
void Save() {
    State& s = Current();
    if (s.path.empty()) return;
    if (s.batchDepth > 0) {
        s.unsaved = true;
        return;
    }
    s.unsaved = false;
    std::string error = "the save could not be kept aside before trimming";
    const int number = s.saves + 1;
    const bool killBefore = s.killAtSave == -number;
    const std::optional<std::string> text = Encoded(s);
    if (text && WriteSave(s.path, *text, &error, killBefore ? KillHere : nullptr)) {
        ++s.saves;
        if (afterSave) afterSave();
        if (s.killAtSave == number) KillHere();
        return;
    }
    ++s.failedWrites;
    if (s.notSaving == NotSaving::No) s.notSaving = NotSaving::WriteFailed;
    Log::Error("store: could not save {} ({}); the value is kept in memory", s.path, error);
}

// The first free name among prefs.json.corrupt, .corrupt.2 ... .corrupt.5; once all are taken,
// the oldest of them, so the newest damaged saves are the ones kept.
std::string CorruptCopyName(const std::string& path) {
    std::string oldest;
    fs::file_time_type oldestTime = fs::file_time_type::max();
    for (int n = 1; n <= MaxCorruptCopies; ++n) {
        const std::string name = path + CorruptSuffix + (n == 1 ? "" : "." + std::to_string(n));
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(name, ec))) return name;
        const fs::file_time_type time = fs::last_write_time(name, ec);
        if (!ec && time < oldestTime) {
            oldestTime = time;
            oldest = name;
        }
    }
    return oldest.empty() ? path + CorruptSuffix : oldest;
}

// Keeps a damaged save for inspection and lets play start from defaults.
void MoveAside(const std::string& path, const std::string& reason) {
    const std::string corrupt = CorruptCopyName(path);
    std::error_code ec;
    fs::rename(path, corrupt, ec);
    if (ec)
        Log::Warning("store: {} is unreadable ({}) and could not be moved to {} ({}); starting from defaults",
                     path, reason, corrupt, ec.message());
    else
        Log::Warning("store: {} is unreadable ({}); moved it to {} and starting from defaults", path,
                     reason, corrupt);
}

// A save that does not parse only because of a few damaged values (1e400, a byte that is not
// UTF-8) keeps every other key: the damaged values are mended (see MendedJson), the file as it
// was is copied aside, and each mended number reads its key's fallback with a warning.
std::optional<Json::Value> MendedSave(const std::string& path, const std::string& text, bool locked) {
    int mended = 0;
    const std::string repaired = MendedJson(text, &mended);
    if (mended == 0) return std::nullopt;
    std::optional<Json::Value> json = Json::Parse(repaired);
    if (!json || !json->is_object()) return std::nullopt;
    std::string copy = "no copy kept: another game holds the folder";
    if (locked) {
        const std::string corrupt = CorruptCopyName(path);
        std::error_code ec;
        fs::copy_file(path, corrupt, fs::copy_options::overwrite_existing, ec);
        copy = ec ? "could not copy it: " + ec.message() : "the file as it was is " + corrupt;
    }
    Log::Warning("store: {} holds {} damaged value(s) (a number beyond any number, text that is not UTF-8); "
                 "mended them and kept every other key ({})",
                 path, mended, copy);
    return json;
}

// Takes the folder's lock: No when taken, else why not (another game holds it, or the folder
// cannot be locked at all). One lock, taken the same way every time: on the folder itself, so nothing that
// happens to a file in it (a lock file deleted or replaced) lets a second game in.
NotSaving Lock(const std::string& dataDir) {
    State& s = Current();
    s.lockFd = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (s.lockFd < 0) return NotSaving::FolderUnusable;
    if (::flock(s.lockFd, LOCK_EX | LOCK_NB) == 0) return NotSaving::No;
    const NotSaving why = errno == EWOULDBLOCK ? NotSaving::AnotherGame : NotSaving::FolderUnusable;
    ::close(s.lockFd);
    s.lockFd = -1;
    return why;
}

// Temporary files a crash mid-save left behind hold nothing the real file lacks.
void RemoveLeftTempFiles(const std::string& dataDir, const std::string& path) {
    std::error_code ec;
    for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().string();
        if (IsTempFileOf(path, name)) fs::remove(name, ec);
    }
}

int KillAtSaveFromEnvironment() {
    const char* text = std::getenv(KillAtSaveVariable);
    if (!text || !*text) return 0;
    return std::atoi(text);
}

}  // namespace

bool Open(const std::string& dataDir) {
    Close();
    State& s = Current();
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir)) {
        Log::Warning("store: cannot use the folder {} ({}); progress is kept in memory only", dataDir,
                     ec ? ec.message() : "not a folder");
        s.notSaving = NotSaving::FolderUnusable;
        return false;
    }
    const std::string path = (fs::path(dataDir) / FileName).string();
    const NotSaving lockRefused = Lock(dataDir);
    const bool locked = lockRefused == NotSaving::No;
    if (locked) RemoveLeftTempFiles(dataDir, path);

    std::string error;
    ReadRefusal why = ReadRefusal::None;
    std::optional<std::string> text = ReadWholeFile(path, &error, &why);
    bool readable = true;
    if (text) {
        std::optional<Json::Value> json = Json::Parse(*text, &error);
        if (!json) json = MendedSave(path, *text, locked);
        if (json && !json->is_object()) error = "not a JSON object";
        if (json && json->is_object()) {
            for (auto& [key, value] : json->items()) {
                if (ShallowEnough(value))
                    s.values[key] = std::move(value);
                else
                    Log::Warning("store: \"{}\" in {} nests too deeply to keep; dropped", key, path);
            }
        } else if (locked) {
            MoveAside(path, error);
        }
    } else if (why == ReadRefusal::TooLarge) {
        if (locked) MoveAside(path, error);
    } else if (why != ReadRefusal::Missing) {
        // Not ours to replace: a save that cannot be read now may hold the player's progress.
        Log::Warning("store: cannot read {} ({}); playing without saving and leaving the file as it is", path,
                     error);
        readable = false;
    }
    if (lockRefused == NotSaving::AnotherGame)
        Log::Warning("store: another game is using {}; this one plays without saving", dataDir);
    else if (!locked)
        Log::Warning("store: cannot lock the folder {}; playing without saving", dataDir);
    if (!locked) {
        s.notSaving = lockRefused;
        return false;
    }
    if (!readable) {
        s.notSaving = NotSaving::SaveUnreadable;
        return false;
    }
    s.path = path;
    s.killAtSave = KillAtSaveFromEnvironment();
    return true;
}

void Close() {
    State& s = Current();
    if (s.lockFd >= 0) ::close(s.lockFd);  // releases the folder's lock
    s = State{};
}

const std::string& Path() { return Current().path; }

bool IsOwnFile(const std::string& dataDir, const std::string& path) {
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(dataDir, ec);
    if (ec) return false;
    const fs::path file = fs::weakly_canonical(path, ec);
    if (ec) return false;
    if (fs::equivalent(file, folder / FileName, ec)) return true;  // a hard link to the save
    if (file.parent_path() != folder) return false;
    const std::string name = file.filename().string();
    return name.rfind(FileName, 0) == 0 || name == LockFileName;
}

bool HasKey(const std::string& key) {
    Use(key);
    return Current().values.count(key) > 0;
}

int GetInt(const std::string& key, int fallback) {
    Use(key);
    const auto& values = Current().values;
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    const Json::Value& value = it->second;
    if (std::optional<int> n = Json::ToInt32(value)) return *n;
    if (value.is_number_integer()) {
        const long long n = value.is_number_unsigned() ? LLONG_MAX : value.get<long long>();
        WarnOnce(key, "store: \"{}\" is {}, beyond a 32-bit number; read as {}", key, Shown(value), Clamped(n));
        return Clamped(n);
    }
    if (std::optional<int> n = Json::ToInt32(value, true)) {
        WarnOnce(key, "store: \"{}\" is {}, not a whole number as saved; read as {}", key, Shown(value), *n);
        return *n;
    }
    if (value.is_string()) {
        if (std::optional<long long> n = WholeNumberIn(value.get<std::string>())) {
            WarnOnce(key, "store: \"{}\" holds the text {}; read as the number {}", key, Shown(value), Clamped(*n));
            return Clamped(*n);
        }
    }
    WarnOnce(key, "store: \"{}\" is {}, which is not a number; using {}", key, Shown(value), fallback);
    return fallback;
}

std::string GetString(const std::string& key, const std::string& fallback) {
    Use(key);
    const auto& values = Current().values;
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    const Json::Value& value = it->second;
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) {
        const std::string text = value.dump();
        WarnOnce(key, "store: \"{}\" is the number {} where text is saved; read as \"{}\"", key, text, text);
        return text;
    }
    WarnOnce(key, "store: \"{}\" is {}, which is not text; using \"{}\"", key, Shown(value), fallback);
    return fallback;
}

void SetInt(const std::string& key, int value) {
    Use(key);
    Current().values[key] = value;
    Current().warnedKeys.erase(key);
    Save();
}

void SetString(const std::string& key, const std::string& value) {
    Use(key);
    Current().values[key] = value;
    Current().warnedKeys.erase(key);
    Save();
}

void DeleteKey(const std::string& key) {
    // A missing key changes nothing, so the file is not rewritten.
    if (Current().values.erase(key) > 0) Save();
}

void DeleteAll() {
    Current().values.clear();
    // Saves even when the map was already empty; the file stays in place and holds an empty
    // object.
    Save();
}

int FailedWrites() { return Current().failedWrites; }
NotSaving WhyNotSaving() { return Current().notSaving; }

NotSaving NotSavingToTell() {
    State& s = Current();
    if (s.notSaving == NotSaving::No || s.toldNotSaving) return NotSaving::No;
    s.toldNotSaving = true;
    return s.notSaving;
}

void Own(std::vector<std::string> names) { OwnedNames() = std::move(names); }
int Saves() { return Current().saves; }
void SetAfterSave(void (*hook)()) { afterSave = hook; }

Batch::Batch() { ++Current().batchDepth; }

Batch::~Batch() {
    State& s = Current();
    if (--s.batchDepth == 0 && s.unsaved) Save();
}

}  // namespace Engine::Store
