#pragma once
// The log: information, warning and error lines to stderr and, optionally, to a file.
//
//   Log::Info("level {} loaded in {} ms", n, ms);
//   Log::Warning("no audio device; playing silently");
//   Log::Error("Check out the tag of the object");
//
// Tests read what was logged with a Log::Capture, which also keeps the lines off stderr:
//   Log::Capture capture;
//   ...;
//   EXPECT_TRUE(capture.Contains(Log::Level::Warning, "prefs.json"));
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Log {

enum class Level { Info, Warning, Error };

struct Line {
    Level level;
    std::string text;
};

void Write(Level level, std::string_view text);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Also append every line to this file (empty path: stop). Returns false if it cannot be opened.
bool SetFile(const std::string& path);
// Lines below this level are dropped (default Info).
void SetMinimumLevel(Level level);

// While alive, lines are collected here instead of going to stderr (the file still gets them).
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(Level level, std::string_view fragment) const;
    int Count(Level level, std::string_view fragment) const;

private:
    friend void Write(Level, std::string_view);
    std::vector<Line> lines_;
    Capture* previous_ = nullptr;
};

}  // namespace Engine::Log
