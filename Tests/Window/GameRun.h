#pragma once
// The real game binary run under Xvfb for the window tests of the game's own scenes (start-up,
// levels, screens): environment and arguments in, exit status, log and screenshots out.
//
//   Tests::TempFolder data;
//   Tests::GameRun run(data);
//   ASSERT_EQ(run.Window("--seconds 4 --screenshot \"" + run.Shot("level.bmp") + "\""), 0);
//   EXPECT_TRUE(run.Logged("scene light"));
//
// A run played from outside, as a player would, waits for what the game itself writes or shows,
// never for a time: a machine busy elsewhere makes the run slower, not wrong.
//
//   const std::string steps = run.WaitForLog(GameRun::LevelShown) + GameRun::Click(453, 248) +
//                             GameRun::WaitFor(data / "prefs.json", "\"coin\": \"1000\"") + GameRun::Close;
//   ASSERT_EQ(run.Window("--remote-config \"" + remote + "\"", GameRun::Timeline, run.Driven(steps)), 0) << run.Log();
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

    // The `script` of a run driven from outside: the game starts in the background, then `steps`
    // (shell lines, most of them made by the helpers below) run beside it, then the game is waited
    // for. A wait for a line that runs out of time, or a game that ends first, stops the run there:
    // the game is ended, the reason goes to the run's log and Window() returns 1.
    std::string Driven(const std::string& steps) const {
        const std::string script = data_ / "drive.sh";
        std::ofstream(script) << DriverFunctions << steps << "wait $game\n";
        return "sh \"" + script + "\"";
    }

    // The environment in which the game logs its timeline: among its marks, each scene's first
    // frame on screen.
    static constexpr const char* Timeline = "STRONGBOX_TIMELINE_START=1";
    // With the timeline on: the start of the log's line each time a level scene is first on screen.
    static constexpr const char* LevelShown = "timeline: scene Level ";
    // Ends the game as closing its window does (it saves and quits).
    static constexpr const char* Close = "kill $game\n";

    // Waits until `file` holds `text` on `count` lines, at most `seconds`.
    static std::string WaitFor(const std::string& file, const std::string& text, int count = 1, int seconds = 90) {
        return "wait_for " + Quoted(file) + " " + Quoted(text) + " " + std::to_string(count) + " " + std::to_string(seconds) + "\n";
    }
    std::string WaitForLog(const std::string& text, int count = 1, int seconds = 90) const {
        return WaitFor(log_, text, count, seconds);
    }
    // A click at a point of the game's window (window pixels from its top left corner).
    static std::string Click(int x, int y) {
        return "xdotool search --onlyvisible --name \"^Strongbox$\" mousemove --window %1 " + std::to_string(x) + " " +
               std::to_string(y) + " click 1\n";
    }

    // Pictures of the window from the X server, as BMP. Waits for a picture never stop the run:
    // once their time is up the last picture stays for the test to judge.
    static std::string Picture(const std::string& file) { return "picture " + Quoted(file) + "\n"; }
    // Pictures the window into `file` once it has stood still for a second.
    static std::string PictureStill(const std::string& file, int seconds = 60) {
        return "picture_still " + Quoted(file) + " " + std::to_string(seconds) + "\n";
    }
    // Pictures the window into `file` until `condition` (a shell command, which finds the picture
    // in "$picture") holds.
    static std::string PictureUntil(const std::string& file, const std::string& condition, int seconds = 60) {
        return "picture_until " + Quoted(file) + " " + std::to_string(seconds) + " " + Quoted(condition) + "\n";
    }
    // Conditions of the picture: byte for byte the picture `other`, or not.
    static std::string SameAs(const std::string& other) { return "cmp -s \"$picture\" " + Quoted(other); }
    static std::string Unlike(const std::string& other) { return "! " + SameAs(other); }

    // Lines of the run's log that hold `fragment`.
    int Logged(const std::string& fragment) const {
        std::ifstream log(log_);
        int count = 0;
        for (std::string line; std::getline(log, line);) count += line.find(fragment) != std::string::npos;
        return count;
    }
    std::string Log() const { return Text(log_); }
    // The whole of a file the run wrote (its save, its analytics); empty when there is none.
    static std::string Text(const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
    // `text` as one word of the shell, in double quotes.
    static std::string Quoted(const std::string& text) {
        std::string out = "\"";
        for (char c : text) {
            if (c == '"' || c == '\\' || c == '$' || c == '`') out += '\\';
            out += c;
        }
        return out + "\"";
    }

    // The start of a driven run's script ("$@" is the game and its arguments).
    static constexpr const char* DriverFunctions = R"sh(#!/bin/sh
"$@" &
game=$!
stop() { echo "driver: $*"; kill $game 2>/dev/null; wait $game; exit 1; }
wait_for() {
    end=$(($(date +%s) + $4))
    until count=$(grep -cF -- "$2" "$1" 2>/dev/null); [ "${count:-0}" -ge "$3" ]; do
        kill -0 $game 2>/dev/null || stop "the game ended before $1 held \"$2\" ($3 lines)"
        [ "$(date +%s)" -lt $end ] || stop "waited $4 s in vain for $1 to hold \"$2\" ($3 lines)"
        sleep 0.1
    done
}
picture() { import -window Strongbox BMP3:"$1" 2>/dev/null; }
picture_still() {
    end=$(($(date +%s) + $2))
    picture "$1"
    alike=0
    while [ $alike -lt 2 ] && [ "$(date +%s)" -lt $end ]; do
        sleep 0.5
        picture "$1.next"
        if cmp -s "$1.next" "$1"; then alike=$((alike + 1)); else alike=0; mv "$1.next" "$1"; fi
    done
    rm -f "$1.next"
}
picture_until() {
    end=$(($(date +%s) + $2))
    picture="$1"
    picture "$1"
    until eval "$3" || [ "$(date +%s)" -ge $end ]; do
        sleep 0.2
        picture "$1"
    done
}
)sh";

    const TempFolder& data_;
    std::string log_;
};

}  // namespace Tests
