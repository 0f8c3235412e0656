#pragma once
// Board coordinates: x is the column, z the row (higher z lies towards the merge row).
struct GridPosition {
    int x = 0;
    int z = 0;
    constexpr bool operator==(const GridPosition&) const = default;
};
