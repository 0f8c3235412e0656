// The heap's free pages go back to the system at rest after a spell of making and freeing: not
// on a drawn frame, and not again while nothing is drawn (a still game allocates nothing).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/Platform/HeapTrim.h"

namespace {

using Engine::Platform::HeapTrim;

// Frees several megabytes in the middle of the heap (a block allocated after them stays), as a
// compiler leaves it; returns that block.
std::unique_ptr<char[]> FreeSomeMegabytes() {
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 160; ++i) {
        blocks.emplace_back(new char[64 * 1024]);
        blocks.back()[0] = 1;
    }
    auto pin = std::make_unique<char[]>(64);
    return pin;
}

void Frames(HeapTrim& trim, uint64_t count, bool drew) {
    for (uint64_t i = 0; i < count; ++i) trim.AfterFrame(drew);
}

TEST(HeapTrimTest, FreedMemoryGoesBackAtRestAfterDrawnFrames) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "only the GNU C library keeps freed pages this way";
#endif
    HeapTrim trim;
    const auto pin = FreeSomeMegabytes();
    Frames(trim, 3 * HeapTrim::CheckEveryFrames, true);
    EXPECT_EQ(trim.Trims(), 0) << "a drawn frame never waits for it";
    Frames(trim, HeapTrim::CheckEveryFrames, false);
    EXPECT_EQ(trim.Trims(), 1);
    Frames(trim, 3 * HeapTrim::CheckEveryFrames, false);
    EXPECT_EQ(trim.Trims(), 1) << "nothing was drawn, so nothing was made and freed";
    const auto again = FreeSomeMegabytes();
    Frames(trim, 10, true);
    Frames(trim, HeapTrim::CheckEveryFrames, false);
    EXPECT_EQ(trim.Trims(), 2);
}

}  // namespace
