// A texture's smaller levels made on the CPU: each texel the average of the 2 x 2 it covers, odd
// edges folded in, down to one texel.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Platform/MipChain.h"

namespace {

using Engine::Platform::HalveLevel;

TEST(MipChainTest, EachTexelAveragesTheTexelsItCovers) {
    struct Case {
        const char* what;
        int width, height, channels;
        std::vector<uint8_t> pixels, expected;
    } cases[] = {
        {"2x2 to 1x1, rounded", 2, 2, 1, {0, 1, 1, 1}, {1}},
        {"channels apart", 2, 1, 2, {10, 200, 30, 100}, {20, 150}},
        {"4x2 to 2x1", 4, 2, 1, {0, 4, 100, 100, 8, 12, 200, 200}, {6, 150}},
        // An odd last column has no partner: it is dropped from a level half as wide, as GL sizes
        // levels, and a picture one texel wide averages its rows alone.
        {"3x2 to 1x1", 3, 2, 1, {0, 0, 255, 0, 0, 255}, {0}},
        {"1x4 to 1x2", 1, 4, 1, {0, 100, 50, 50}, {50, 50}},
        {"1x1 stays", 1, 1, 4, {1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        HalveLevel(c.pixels.data(), c.width, c.height, c.channels, out);
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

}  // namespace
