/*
 * Holds integers and strings in a map in memory and mirrors it to one JSON file. Open loads the
 * file through ReadFile and Decode, or tries to move it aside when that fails, and then sets the
 * path. The setters and deletions change the map and call Save, which encodes the whole map and
 * replaces the file, while the getters read memory alone. All of them share one state object, and
 * an empty path in it turns saving off.
 */
#include "Engine/Store/Store.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <variant>

#include "Engine/Json/Json.h"
#include "Engine/Log/Log.h"
#include "Engine/Store/AtomicFile.h"

namespace Engine::Store {

namespace {

namespace fs = std::filesystem;

constexpr const char* FileName = "prefs.json";
constexpr const char* CorruptSuffix = ".corrupt";
constexpr int FileIndent = 2;

using StoredValue = std::variant<int, std::string>;

struct State {
    std::map<std::string, StoredValue> values;
    std::string path;  // empty: in memory only
    int failedWrites = 0;
};

State& Current() {
    static State state;
    return state;
}

// Only JSON integers count: 3.0 is a float and gives nullopt, as does 2147483648, one past
// INT_MAX. Decode then rejects the whole file.
std::optional<int> AsInt(const Json::Value& value) {
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(n);
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= INT_MIN && n <= INT_MAX) return static_cast<int>(n);
    }
    return std::nullopt;
}

// Reads a saved object of integers and strings; nullopt with the reason when it is anything else.
std::optional<std::map<std::string, StoredValue>> Decode(const std::string& text, std::string* error) {
    std::optional<Json::Value> json = Json::Parse(text, error);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        *error = "not a JSON object";
        return std::nullopt;
    }
    // Built apart from the live state, so a bad entry late in the file cannot leave half of it
    // loaded.
    std::map<std::string, StoredValue> values;
    for (const auto& [key, value] : json->items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (std::optional<int> n = AsInt(value)) {
            values[key] = *n;
        } else {
            *error = "the value of \"" + key + "\" is neither a 32-bit integer nor a string";
            return std::nullopt;
        }
    }
    return values;
}

std::string Encode(const std::map<std::string, StoredValue>& values) {
    Json::Value json = Json::Value::object();
    for (const auto& entry : values) {
        const std::string& key = entry.first;  // clang 14 cannot capture structured bindings
        // The visitor stores the type the variant holds, so an int becomes a JSON number and a
        // string a JSON string, which lets Decode restore the same type.
        std::visit([&json, &key](const auto& v) { json[key] = v; }, entry.second);
    }
    // Invalid UTF-8 is written as U+FFFD rather than failing the whole save.
    return json.dump(FileIndent, ' ', false, Json::Value::error_handler_t::replace) + "\n";
}

// Every change goes to the disk at once. On failure the memory keeps the value, so the next
// write that succeeds saves it along with everything else.
void Save() {
    State& s = Current();
    if (s.path.empty()) return;
    std::string error;
    if (WriteFileAtomically(s.path, Encode(s.values), &error)) return;
    ++s.failedWrites;
    Log::Error("store: could not save {} ({}); the value is kept in memory", s.path, error);
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

// Keeps an unreadable save for inspection and lets play start from defaults.
void MoveAside(const std::string& path, const std::string& reason) {
    const std::string corrupt = path + CorruptSuffix;
    std::error_code ec;
    fs::rename(path, corrupt, ec);  // replaces an older .corrupt
    if (ec)
        Log::Warning("store: {} is unreadable ({}) and could not be moved to {} ({}); starting from defaults",
                     path, reason, corrupt, ec.message());
    else
        Log::Warning("store: {} is unreadable ({}); moved it to {} and starting from defaults", path,
                     reason, corrupt);
}

}  // namespace

bool Open(const std::string& dataDir) {
    // Drops the values, path and failure count of a store opened earlier, so a failed Open leaves
    // an empty in-memory store.
    Close();
    State& s = Current();
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir)) {
        Log::Warning("store: cannot use the folder {} ({}); progress is kept in memory only", dataDir,
                     ec ? ec.message() : "not a folder");
        return false;
    }
    const std::string path = (fs::path(dataDir) / FileName).string();
    // A temporary file left by a crash mid-save holds nothing the real file lacks.
    fs::remove(path + std::string(TempSuffix), ec);

    if (fs::exists(path, ec)) {
        // Stands as the reason when ReadFile fails, since Decode, which can replace it, does not
        // run then.
        std::string error = "cannot read it";
        std::optional<std::string> text = ReadFile(path);
        auto values = text ? Decode(*text, &error) : std::nullopt;
        if (values)
            s.values = std::move(*values);
        else
            MoveAside(path, error);
    }
    // From here on changes are saved; until this line Save would return at once because the path
    // is empty.
    s.path = path;
    return true;
}

// Writes nothing itself: the setters have saved already, and a value whose save failed is dropped
// here.
void Close() { Current() = State{}; }

const std::string& Path() { return Current().path; }

bool HasKey(const std::string& key) { return Current().values.count(key) > 0; }

// No conversion takes place: a key saved as the string "5" gives the fallback, even though HasKey
// is true for it.
int GetInt(const std::string& key, int fallback) {
    const auto& values = Current().values;
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

std::string GetString(const std::string& key, const std::string& fallback) {
    const auto& values = Current().values;
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : fallback;
}

// Replaces whatever the key held, of either type, so SetInt on a string key turns it into an
// integer.
void SetInt(const std::string& key, int value) {
    Current().values[key] = value;
    Save();
}

void SetString(const std::string& key, const std::string& value) {
    Current().values[key] = value;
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

}  // namespace Engine::Store
