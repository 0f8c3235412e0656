/*
 * Turns each report into one line of JSON, keeps it in memory and, while a log is open, appends it
 * to that file. The four reporting functions all go through Send, which stores the report first
 * and writes it second, so a failed write loses nothing from memory. Open readies the file before
 * Send can reach it: it drops the former log, refuses what is not a regular file and trims a torn
 * tail. Everything shares one static State with no lock, so calls must not overlap between
 * threads.
 */
#include "Engine/Services/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Engine/Json/Json.h"
#include "Engine/Log/Log.h"

namespace Engine::Analytics {

namespace {

// An fd of -1 means memory only, and Send checks nothing else before it writes. The path is kept
// just for the warning text.
struct State {
    std::vector<Report> reports;
    int fd = -1;
    std::string path;
    bool warnedAboutWrite = false;
    ~State() {
        if (fd >= 0) ::close(fd);
    }
};

State& Current() {
    static State state;
    return state;
}

// The replace handler swaps bytes that are not valid UTF-8 for a replacement character, where the
// default handler would throw in the middle of a report.
std::string Quoted(const std::string& text) {
    return Json::Value(text).dump(-1, ' ', false, Json::Value::error_handler_t::replace);
}

// One line, keys in the order given: {"event": "...", "level": n, "params": {"k": "v", "n": 2}}
std::string Line(const Report& report) {
    std::string line = "{\"event\": " + Quoted(report.event) + ", \"level\": " + std::to_string(report.level) +
                       ", \"params\": {";
    bool first = true;
    for (const auto& [key, value] : report.params) {
        if (!first) line += ", ";
        first = false;
        line += Quoted(key) + ": ";
        if (const int* n = std::get_if<int>(&value))
            line += std::to_string(*n);
        else
            line += Quoted(std::get<std::string>(value));
    }
    return line + "}}\n";
}

// One write for the whole line; a write cut short is taken back so no torn record stays.
bool AppendWhole(int fd, const std::string& line) {
    // The size before the write is the point a short write is cut back to.
    struct stat info {};
    if (::fstat(fd, &info) != 0) return false;
    ssize_t n;
    do n = ::write(fd, line.data(), line.size());
    while (n < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(line.size())) return true;
    // Only a partial write leaves bytes to remove; a failed one (n below 0) added none.
    if (n > 0) (void)!::ftruncate(fd, info.st_size);
    return false;
}

// Cuts a torn last record off, back to the end of the last whole line.
void CutTornTail(int fd, const std::string& path) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size == 0) return;
    off_t end = info.st_size;
    char last = '\n';
    if (::pread(fd, &last, 1, end - 1) != 1 || last == '\n') return;
    char buffer[4096];
    off_t keep = 0;
    // A found newline gives a keep of at least 1, so 0 can stand for "not found yet". In a
    // 10000-byte file whose last newline is at offset 5000, the first block (5904 to 9999) has
    // none, the second starts at 1808 and finds it at i = 3192, and keep becomes 5001. Without any
    // newline keep stays 0 and the file is emptied.
    while (end > 0 && keep == 0) {
        const off_t start = end > off_t(sizeof buffer) ? end - off_t(sizeof buffer) : 0;
        const ssize_t n = ::pread(fd, buffer, size_t(end - start), start);
        if (n <= 0) return;
        for (ssize_t i = n - 1; i >= 0; --i)
            if (buffer[i] == '\n') {
                keep = start + i + 1;
                break;
            }
        end = start;
    }
    if (::ftruncate(fd, keep) == 0)
        Log::Warning("analytics: {} ended in a torn record; cut it off ({} bytes)", path, info.st_size - keep);
}

void Send(std::string event, int level, Params params) {
    State& s = Current();
    // Only the newest reports stay in memory: drop the older half once the window is full.
    if (s.reports.size() >= 2 * MaxKeptReports)
        s.reports.erase(s.reports.begin(), s.reports.begin() + static_cast<std::ptrdiff_t>(s.reports.size() - MaxKeptReports));
    // Memory holds at most twice MaxKeptReports: with 1000, the 2001st report drops the oldest
    // 1000 and leaves 1001.
    s.reports.push_back({std::move(event), level, std::move(params)});
    if (s.fd < 0) return;
    // The line is built from the stored report because the arguments were moved from. The flag
    // limits a full disk to one warning until Close resets it.
    if (!AppendWhole(s.fd, Line(s.reports.back())) && !s.warnedAboutWrite) {
        s.warnedAboutWrite = true;
        Log::Warning("analytics: cannot write to {}; reports are kept in memory only", s.path);
    }
}

}  // namespace

bool Open(const std::string& path) {
    Close();
    State& s = Current();
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // The error code is not looked at, since a folder that could not be made shows up as a failing
    // open just below.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Non-blocking, so a FIFO without a reader cannot hold up the start.
    s.fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (s.fd < 0) {
        Log::Warning("analytics: cannot open {} ({}); reports are kept in memory only", path, std::strerror(errno));
        return false;
    }
    struct stat info {};
    if (::fstat(s.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(s.fd);
        s.fd = -1;
        Log::Warning("analytics: {} is not a regular file; reports are kept in memory only", path);
        return false;
    }
    CutTornTail(s.fd, path);
    s.path = path;
    return true;
}

void Close() {
    State& s = Current();
    if (s.fd >= 0) ::close(s.fd);
    s.fd = -1;
    s.path.clear();
    s.warnedAboutWrite = false;
}

void LevelStarted(int level, Params params) { Send("level_started", level, std::move(params)); }
void LevelCompleted(int level, Params params) { Send("level_completed", level, std::move(params)); }
void LevelFailed(int level, Params params) { Send("level_failed", level, std::move(params)); }
void Event(const std::string& name, int level, Params params) { Send(name, level, std::move(params)); }

// This is the live list: the next report or ClearReports may invalidate iterators and element
// references taken from it.
const std::vector<Report>& Reports() { return Current().reports; }
void ClearReports() { Current().reports.clear(); }

}  // namespace Engine::Analytics
