// The hint in a real window: a click on "Hint 15" with coins to pay puts the gold ring over the
// next key of a win (hint.png, for people to look at), and the price leaves the saved balance in
// the same save as the purchase.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Tests/Window/GameRun.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(HintShot, AClickOnHintRingsTheNextKeyAndSpendsItsPrice) {
    if (!Tests::GameBinary) GTEST_SKIP() << "this build has no game binary";
    if (!Tests::HaveCommand("xvfb-run") || !Tests::HaveCommand("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    Tests::TempFolder data;
    std::ofstream(data / "prefs.json") << R"({"coin": "100"})";
    const std::string assets = std::string(STRONGBOX_SOURCE_DIR) + "/Tests/Screenshots/Assets";
    const std::string picture = Tests::GameRun::Shot("hint.png");
    // "Hint" stands under the coin pill: window point 455, 126 at 540 x 1170.
    const std::string clicks =
        "xdotool search --sync --onlyvisible --name \"^Strongbox$\" sleep 2 mousemove --window %1 455 126 click 1; sleep 1.5; "
        "command -v import >/dev/null && import -window root \"" + picture + "\"";
    const std::string script = "sh -c '\"$0\" \"$@\" & " + clicks + "; wait $!'";
    Tests::GameRun run(data);
    ASSERT_EQ(run.Window("--assets \"" + assets + "\" --scene \"Level 1\" --seconds 6", "", script), 0) << run.Log();
    const std::string saved = Read(data / "prefs.json");
    EXPECT_NE(saved.find("\"coin\": \"85\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"coinsSpent\": 15"), std::string::npos) << saved;
    EXPECT_NE(Read(data / "analytics.jsonl").find("\"coins_spent\""), std::string::npos);
}

}  // namespace
