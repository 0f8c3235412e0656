#pragma once
// Runs the game binary in a window under Xvfb (one display per run) and reads back the frame it
// saved. Pictures land in build/screenshots/ as BMP with a PNG copy for people to look at; the
// figures a test measures go beside them as text.
//
//   Tests::Shot shot("key-chart");
//   ASSERT_TRUE(shot.Take("--scene key-chart --seconds 0.6"));
//   const Tests::Rgb p = shot.image.At(10, 20);
//   shot.Note("closest other value: 14.2");
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Tests/Support/GameBinary.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Window/ScreenshotImage.h"

namespace Tests {

// Skips the calling test when there is no binary or no Xvfb.
#define SKIP_WITHOUT_WINDOW()                                                                     \
    do {                                                                                          \
        if (!Tests::GameBinary) GTEST_SKIP() << "this build has no game binary";                  \
        if (!Tests::HaveCommand("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";         \
    } while (0)

struct Shot {
    explicit Shot(std::string name) : name(std::move(name)) {}

    // `arguments` for the game; `environment` goes before it (VAR=value ...). The display is a
    // 1280 x 1400 screen unless `screen` says otherwise. True when the run ended well and the
    // picture reads.
    bool Take(const std::string& arguments, const std::string& environment = {}, const std::string& screen = "1280x1400x24") {
        return Run(arguments, environment, screen, {});
    }

    // The same, with `command` (xdotool, say) run on the same display once the game has started.
    bool TakeWhile(const std::string& command, const std::string& arguments, const std::string& screen = "1280x1400x24") {
        return Run(arguments, {}, screen, command);
    }

    std::string Log() const { return data / "output.log"; }

    // Lines of the run's log that hold `text`.
    int LogLines(const std::string& text) const {
        std::ifstream log(Log());
        int count = 0;
        for (std::string line; std::getline(log, line);) count += line.find(text) != std::string::npos;
        return count;
    }

    // A line for people, in build/screenshots/<name>.txt (rewritten by each run of the test).
    void Note(const std::string& line) {
        std::ofstream out(ScreenshotFolder() / (name + ".txt"), notes++ ? std::ios::app : std::ios::trunc);
        out << line << "\n";
    }

    std::string name;
    TempFolder data;
    ScreenshotImage image;
    int notes = 0;

private:
    bool Run(const std::string& arguments, const std::string& environment, const std::string& screen, const std::string& alongside) {
        const std::string bmp = (ScreenshotFolder() / (name + ".bmp")).string();
        std::filesystem::remove(bmp);
        const std::string game = "\"" + std::string(GameBinary) + "\" --data-dir \"" + data.Path() + "\" " + arguments +
                                 " --screenshot \"" + bmp + "\"";
        // Beside another command the game runs in the background of one shell on the display.
        std::string inner = game;
        if (!alongside.empty()) {
            std::string quoted;
            for (char c : game + " & " + alongside + "; wait $!") quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
            inner = "sh -c '" + quoted + "'";
        }
        const std::string command = "SDL_AUDIODRIVER=dummy " + environment + " xvfb-run -a -s \"-screen 0 " + screen + "\" " +
                                    inner + " > \"" + Log() + "\" 2>&1";
        const int status = std::system(command.c_str());
        if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) return false;
        if (HaveCommand("convert"))
            std::system(("convert \"" + bmp + "\" \"" + bmp.substr(0, bmp.size() - 4) + ".png\" >/dev/null 2>&1").c_str());
        return image.LoadBmp(bmp);
    }
};

}  // namespace Tests
