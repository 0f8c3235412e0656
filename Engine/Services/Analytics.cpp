/*
 * Keeps game reports in memory and, while a file is open, also appends each one to it as a line of
 * JSON. The public calls for level and custom events all go through Send, which stores the report
 * first and then writes it. Open and Close switch only the file, so reports collect without one
 * and stay until ClearReports.
 */
#include "Engine/Services/Analytics.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Engine/Json/Json.h"
#include "Engine/Log/Log.h"

namespace Engine::Analytics {

namespace {

struct State {
    std::vector<Report> reports;
    std::FILE* file = nullptr;
    std::string path;
    bool warnedAboutWrite = false;
    // The state is a function-local static, so this closes a file still open at normal program
    // exit.
    ~State() {
        if (file) std::fclose(file);
    }
};

State& Current() {
    static State state;
    return state;
}

std::string Quoted(const std::string& text) {
    // Escapes quotes and line breaks, which keeps a report on one line. The replace handler
    // substitutes invalid UTF-8 where dump would otherwise throw.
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

void Send(std::string event, int level, Params params) {
    State& s = Current();
    s.reports.push_back({std::move(event), level, std::move(params)});
    if (!s.file) return;
    // Built from the stored report, because the parameters have been moved from by now.
    const std::string line = Line(s.reports.back());
    const bool written = std::fwrite(line.data(), 1, line.size(), s.file) == line.size();
    // Flushing after each report hands it to the system at once, so it is not lost in the buffer
    // if the program crashes. A failure is logged once per opened file, but later reports still
    // try to write.
    if ((!written || std::fflush(s.file) != 0) && !s.warnedAboutWrite) {
        s.warnedAboutWrite = true;
        Log::Warning("analytics: cannot write to {}; reports are kept in memory only", s.path);
    }
}

}  // namespace

bool Open(const std::string& path) {
    // Closes an earlier file first and re-arms the write warning.
    Close();
    State& s = Current();
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // An error here is not reported by itself; if the folder is missing, the fopen below fails and
    // logs it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Append mode keeps the lines of earlier runs.
    s.file = std::fopen(path.c_str(), "ae");
    if (!s.file) {
        Log::Warning("analytics: cannot open {}; reports are kept in memory only", path);
        return false;
    }
    s.path = path;
    return true;
}

void Close() {
    State& s = Current();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path.clear();
    s.warnedAboutWrite = false;
}

void LevelStarted(int level, Params params) { Send("level_started", level, std::move(params)); }
void LevelCompleted(int level, Params params) { Send("level_completed", level, std::move(params)); }
void LevelFailed(int level, Params params) { Send("level_failed", level, std::move(params)); }
void Event(const std::string& name, int level, Params params) { Send(name, level, std::move(params)); }

const std::vector<Report>& Reports() { return Current().reports; }
void ClearReports() { Current().reports.clear(); }

}  // namespace Engine::Analytics
