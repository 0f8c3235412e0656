// The tap script the screenshot runs are driven by: what `--taps` accepts and what it refuses.
#include <gtest/gtest.h>

#include "Main/CommandLine.h"
#include "Main/Commands.h"

namespace {

TEST(ScriptedTapsTest, ReadsCellsInOrderAndRefusesAnythingElse) {
    const auto taps = Strongbox::ParseTaps(" 6,16; 7, 15 ;3,16");
    ASSERT_TRUE(taps);
    EXPECT_EQ(*taps, (std::vector<GridPosition>{{6, 16}, {7, 15}, {3, 16}}));
    EXPECT_TRUE(Strongbox::ParseTaps("")->empty());
    EXPECT_EQ(Strongbox::ParseTaps("4,16;")->size(), 1u);  // a trailing separator is fine
    for (const char* bad : {"6", "6;16", "a,16", "6,16x", "6,,16"})
        EXPECT_FALSE(Strongbox::ParseTaps(bad)) << bad;

    Strongbox::Options options;
    std::string error;
    EXPECT_FALSE(Strongbox::ParseOptions({"--taps", "6-16"}, options, error));
    EXPECT_NE(error.find("--taps"), std::string::npos);
    EXPECT_FALSE(Strongbox::ParseOptions({"--taps", "6,16", "--tap-gap", "-1"}, options, error));
    ASSERT_TRUE(Strongbox::ParseOptions({"--taps", "6,16;7,16", "--tap-gap", "0.4"}, options, error)) << error;
    EXPECT_EQ(options.taps, (std::vector<GridPosition>{{6, 16}, {7, 16}}));
    EXPECT_DOUBLE_EQ(options.tapGap, 0.4);
}

}  // namespace
