/*
 * Sends each log line to the optional file and then to either the active capture or stderr. The
 * functions share one Sinks object, and nested captures link back through previous_, so the newest
 * one collects the lines.
 */
#include "Engine/Log/Log.h"

#include <cstdio>
#include <memory>

namespace Engine::Log {

namespace {

struct Sinks {
    Level minimum = Level::Info;
    std::FILE* file = nullptr;
    Capture* capture = nullptr;
    ~Sinks() {
        if (file) std::fclose(file);
    }
};

Sinks& State() {
    // Built on first use, so logging also works during static initialization.
    static Sinks sinks;
    return sinks;
}

const char* Prefix(Level level) {
    switch (level) {
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "";
}

}  // namespace

void Write(Level level, std::string_view text) {
    Sinks& s = State();
    // A dropped line reaches neither the file nor a capture.
    if (level < s.minimum) return;
    if (s.file) {
        // The explicit length is needed because a string_view may lack a terminator.
        std::fprintf(s.file, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
        // Flushing each line keeps it if the process crashes later.
        std::fflush(s.file);
    }
    if (s.capture) {
        s.capture->lines_.push_back({level, std::string(text)});
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

bool SetFile(const std::string& path) {
    Sinks& s = State();
    if (s.file) std::fclose(s.file);
    // Cleared so that no closed handle remains when the path is empty.
    s.file = nullptr;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void SetMinimumLevel(Level level) { State().minimum = level; }

// Captures must end in reverse order of creation, since each restores the pointer it found.
Capture::Capture() : previous_(State().capture) { State().capture = this; }
Capture::~Capture() { State().capture = previous_; }

bool Capture::Contains(Level level, std::string_view fragment) const { return Count(level, fragment) > 0; }

int Capture::Count(Level level, std::string_view fragment) const {
    int n = 0;
    for (const Line& line : lines_)
        if (line.level == level && line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace Engine::Log
