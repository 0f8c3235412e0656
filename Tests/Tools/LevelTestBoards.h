#pragma once
// Small boards for the level-tool tests, written as the designers' ASCII maps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Tools/LevelAscii.h"
#include "Tools/LevelFile.h"
#include "Rules/LevelModel.h"

namespace Strongbox::Testing {

inline LevelDesign Board(const std::string& text) {
    std::string error;
    auto source = LevelAscii::Parse(text, &error);
    EXPECT_TRUE(source) << error << "\n" << text;
    return source ? source->level : LevelDesign{};
}

// Shipped level n (Assets/Levels/level_NNN.json) as the level tools read it.
inline LevelDesign ShippedDesign(int number) {
    std::string error;
    const auto level = LevelFile::Read((std::filesystem::path(STRONGBOX_SOURCE_DIR) / "Assets" / "Levels" /
                                        (LevelFile::NameFor(number) + ".json")).string(), &error);
    EXPECT_TRUE(level) << error;
    return level.value_or(LevelDesign{});
}

// The key of the level standing at (x, z) at the start.
inline int KeyAt(const LevelModel& model, int x, int z) {
    const int key = model.KeyAt(x, z);
    EXPECT_GE(key, 0) << "no key at (" << x << ", " << z << ")";
    return key;
}

inline bool IsActive(const LevelState& state, int key) { return (state.active >> key) & 1; }

}  // namespace Strongbox::Testing
