#pragma once
// The small reward pictures of the fly-ins, made in code once per run: a heart, a bomb, a
// skip-it (two chevrons), a trophy and a ticket, white shapes tinted by their image (the coin is
// the interface kit's own). And the icon templates the level's pools copy.
//
//   ObjectTemplate heart = RewardIcons::IconTemplate("FlyingHeart", RewardIcons::Pictures().heart, RewardIcons::Red);
#include <memory>

#include "Engine/Math/Color.h"
#include "Engine/Render/Texture.h"
#include "Scripts/Board/ObjectTemplate.h"

namespace RewardIcons {

constexpr Engine::Color Red = Engine::Color::FromHex(0xE84855ff);
constexpr Engine::Color Charcoal = Engine::Color::FromHex(0x2D3142ff);
constexpr Engine::Color Blue = Engine::Color::FromHex(0x3A86FFff);
constexpr Engine::Color Gold = Engine::Color::FromHex(0xFFC83Dff);
constexpr Engine::Color Orange = Engine::Color::FromHex(0xFF8C42ff);
constexpr float IconSize = 96.0f;  // reference units

struct Set {
    std::shared_ptr<Engine::Sprite> heart, bomb, skipIt, trophy, ticket;
};
const Set& Pictures();

// An interface icon: a rect of IconSize with an image that never takes a press.
ObjectTemplate IconTemplate(const char* name, std::shared_ptr<Engine::Sprite> picture, Engine::Color tint);

}  // namespace RewardIcons
