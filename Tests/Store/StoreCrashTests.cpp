// The store killed at random moments while saving big values: every time, the file on the disk
// parses and holds a complete state, the one before the interrupted save or the one after it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "Engine/Json/Json.h"
#include "Engine/Log/Log.h"
#include "Engine/Store/Store.h"
#include "Tests/Support/TempFolder.h"

namespace {

using namespace Engine;
using Clock = std::chrono::steady_clock;

constexpr int Kills = 12;
constexpr int SavesBeforeTiming = 3;  // completed steps the parent waits for before aiming
constexpr size_t PayloadBytes = 256 * 1024;
constexpr int MaxStepsPerChild = 2000;  // a child that is somehow never killed still stops

// Step i saves "step" = i and then "payload" = Payload(i), so a complete state on the disk has
// payload i with step i, or payload i - 1 with step i (killed between the two saves).
std::string Payload(int i) {
    return std::to_string(i) + ":\"\\\xc3\xa9\n" + std::string(PayloadBytes, static_cast<char>('a' + i % 26));
}

[[noreturn]] void RunSavingChild(const std::string& dataDir, int signalFd) {
    Log::SetMinimumLevel(Log::Level::Error);
    Store::Open(dataDir);  // resumes from the state the last kill left
    for (int n = 0; n < MaxStepsPerChild; ++n) {
        const int step = Store::GetInt("step", 0) + 1;
        Store::SetInt("step", step);
        Store::SetString("payload", Payload(step));
        const char done = 1;
        if (::write(signalFd, &done, 1) != 1) break;
    }
    ::_exit(0);
}

struct SavedState {
    int step = 0;
    int payloadStep = 0;
};

testing::AssertionResult ReadCompleteState(const std::string& prefs, SavedState* state) {
    std::ifstream in(prefs, std::ios::binary);
    if (!in) return testing::AssertionFailure() << "no " << prefs;
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<Json::Value> json = Json::Parse(text.str(), &error);
    if (!json) return testing::AssertionFailure() << "torn file: " << error;
    if (!json->contains("step") || !(*json)["step"].is_number_integer())
        return testing::AssertionFailure() << "no step";
    state->step = (*json)["step"].get<int>();
    if (!json->contains("payload")) {
        state->payloadStep = 0;
        return state->step == 1 ? testing::AssertionSuccess() : testing::AssertionFailure() << "no payload";
    }
    const std::string payload = (*json)["payload"].get<std::string>();
    state->payloadStep = std::stoi(payload);
    if (payload != Payload(state->payloadStep)) return testing::AssertionFailure() << "payload mixed";
    if (state->step != state->payloadStep && state->step != state->payloadStep + 1)
        return testing::AssertionFailure() << "step " << state->step << " with payload " << state->payloadStep;
    return testing::AssertionSuccess();
}

TEST(StoreCrash, KillMidSaveLeavesTheOldOrTheNewCompleteState) {
    Tests::TempFolder temp;
    const std::string dataDir = temp / "data";
    const std::string prefs = dataDir + "/prefs.json";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    int lastStep = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            RunSavingChild(dataDir, fds[1]);
        }
        ::close(fds[1]);

        // Time one step, then kill at a random moment within the next one, most likely mid-save.
        char done;
        Clock::time_point before = Clock::now(), after = before;
        bool childAlive = true;
        for (int i = 0; i < SavesBeforeTiming && childAlive; ++i) {
            before = after;
            childAlive = ::read(fds[0], &done, 1) == 1;
            after = Clock::now();
        }
        const auto stepTime = std::chrono::duration_cast<std::chrono::microseconds>(after - before);
        std::uniform_int_distribution<long> moment(0, std::max<long>(1, stepTime.count()));
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(fds[0]);
        ASSERT_TRUE(childAlive) << "the saving child stopped by itself";
        ASSERT_TRUE(WIFSIGNALED(status));

        SavedState state;
        ASSERT_TRUE(ReadCompleteState(prefs, &state)) << "after kill " << kill;
        EXPECT_GE(state.step, lastStep + SavesBeforeTiming) << "saves went missing";
        lastStep = state.step;
        EXPECT_FALSE(std::filesystem::exists(prefs + ".corrupt"));
    }

    // The survivor opens quietly and reads what the last child saved.
    Log::Capture capture;
    ASSERT_TRUE(Store::Open(dataDir));
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(Store::GetInt("step"), lastStep);
    EXPECT_FALSE(std::filesystem::exists(prefs + ".tmp"));
    Store::Close();
}

}  // namespace
