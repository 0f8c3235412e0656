#pragma once
// Small boards for the level-tool tests, written as the designers' ASCII maps.
#include <gtest/gtest.h>

#include <string>

#include "Tools/LevelAscii.h"
#include "Rules/LevelModel.h"

namespace Strongbox::Testing {

inline LevelDesign Board(const std::string& text) {
    std::string error;
    auto source = LevelAscii::Parse(text, &error);
    EXPECT_TRUE(source) << error << "\n" << text;
    return source ? source->level : LevelDesign{};
}

// The key of the level standing at (x, z) at the start.
inline int KeyAt(const LevelModel& model, int x, int z) {
    const int key = model.KeyAt(x, z);
    EXPECT_GE(key, 0) << "no key at (" << x << ", " << z << ")";
    return key;
}

inline bool IsActive(const LevelState& state, int key) { return (state.active >> key) & 1; }

}  // namespace Strongbox::Testing
