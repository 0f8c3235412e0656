#pragma once
// The real game binary run under Xvfb for the window tests of the game's own scenes (start-up,
// levels, screens): environment and arguments in, exit status, log and screenshots out.
//
//   Tests::TempFolder data;
//   Tests::GameRun run(data);
//   ASSERT_EQ(run.Window("--seconds 4 --screenshot \"" + run.Shot("level.bmp") + "\""), 0);
//   EXPECT_TRUE(run.Logged("scene light"));
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Tests/Support/GameBinary.h"
#include "Tests/Support/TempFolder.h"

namespace Tests {

class GameRun {
public:
    explicit GameRun(const TempFolder& data, std::string log = "output.log") : data_(data), log_(data / log) {}

    // `environment` goes before the command ("NAME=value ..."); `script`, when given, wraps the
    // binary inside the X server (it receives the binary and the arguments as "$0" "$@").
    int Window(const std::string& arguments, const std::string& environment = "", const std::string& script = "") const {
        const int status = std::system(Command(arguments, environment, script).c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The shell command of such a run (to start several side by side, each on its own display).
    std::string Command(const std::string& arguments, const std::string& environment = "", const std::string& script = "") const {
        return "SDL_AUDIODRIVER=dummy " + environment + " " + Xvfb + " " + script + " \"" + GameBinary + "\" --data-dir \"" +
               data_.Path() + "\" " + arguments + " > \"" + log_ + "\" 2>&1";
    }

    // Lines of the run's log that hold `fragment`.
    int Logged(const std::string& fragment) const {
        std::ifstream log(log_);
        int count = 0;
        for (std::string line; std::getline(log, line);) count += line.find(fragment) != std::string::npos;
        return count;
    }
    std::string Log() const {
        std::ifstream log(log_);
        return std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    }

    // Screenshots stay beside the binary, in build/screenshots, for people to look at.
    static std::string Shot(const std::string& name) {
        const std::string path = ScreenshotPath(name);
        std::filesystem::remove(path);
        return path;
    }
    // A PNG copy beside a BMP, for image viewers.
    static void KeepPngCopy(const std::string& bmp) {
        if (!HaveCommand("convert")) return;
        std::system(("convert \"" + bmp + "\" \"" + bmp.substr(0, bmp.size() - 4) + ".png\" >/dev/null 2>&1").c_str());
    }

private:
    const TempFolder& data_;
    std::string log_;
};

}  // namespace Tests
