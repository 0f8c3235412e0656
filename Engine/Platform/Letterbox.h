#pragma once
// The game area inside a window of any shape: the largest rectangle of the game's portrait
// aspect (1080:2340), centred, with black bars filling the rest. And the mapping from window
// points (origin top left, as SDL reports them) to game-area pixels (origin bottom left).
//
//   GameArea area = FitGameArea(drawableWidth, drawableHeight);
//   Vec2 p = WindowToGame({mouseX, mouseY}, windowSize, drawableSize, area);
//
// Plain arithmetic, header only, so tests check it without a window.
#include <algorithm>
#include <cmath>

#include "Engine/Math/Math.h"

namespace Engine::Platform {

inline constexpr float GameAspect = 1080.0f / 2340.0f;  // width / height

// In drawable pixels, origin bottom left (what glViewport takes).
struct GameArea {
    int x = 0, y = 0;
    int width = 0, height = 0;
    bool operator==(const GameArea&) const = default;
};

inline GameArea FitGameArea(int drawableWidth, int drawableHeight, float aspect = GameAspect) {
    GameArea area;
    if (drawableWidth <= 0 || drawableHeight <= 0) return area;
    if (drawableWidth >= drawableHeight * aspect) {
        // Too wide: bars left and right.
        area.height = drawableHeight;
        area.width = std::max(1, static_cast<int>(std::lround(drawableHeight * aspect)));
    } else {
        area.width = drawableWidth;
        area.height = std::max(1, static_cast<int>(std::lround(drawableWidth / aspect)));
    }
    area.x = (drawableWidth - area.width) / 2;
    area.y = (drawableHeight - area.height) / 2;
    return area;
}

// A window point (window units, origin top left) in game-area pixels (origin bottom left). Points
// on the bars come out below 0 or past the area's size.
inline Vec2 WindowToGame(Vec2 window, Vec2 windowSize, Vec2 drawableSize, const GameArea& area) {
    const Vec2 scale = windowSize.x > 0 && windowSize.y > 0 ? drawableSize / windowSize : Vec2(1.0f);
    const Vec2 drawable{window.x * scale.x, drawableSize.y - window.y * scale.y};
    return drawable - Vec2(area.x, area.y);
}

inline bool InsideGameArea(Vec2 game, const GameArea& area) {
    return game.x >= 0 && game.y >= 0 && game.x < area.width && game.y < area.height;
}

inline Vec2 ClampToGameArea(Vec2 game, const GameArea& area) {
    return glm::clamp(game, Vec2(0.0f), Vec2(std::max(0, area.width - 1), std::max(0, area.height - 1)));
}

}  // namespace Engine::Platform
