#pragma once
// The interface's pictures, made in code: shapes in white (tinted by the image that shows them)
// and a few pictures painted in their own colours (the coin, the hand pointer, a switch knob).
// Rounded rectangles carry nine-slice borders, so one small picture serves every size.
//
//   const Art::UiSkin& skin = Art::UiSprites();
//   image->sprite = skin.panel;  image->type = Engine::ImageType::Sliced;
//   coinImage->sprite = skin.coin;  coinImage->color = Engine::Color::White();
//
// Button looks: a face over a darker lip; Art::PressLook (PressLook.h) sinks the face onto its
// lip and darkens it while the button is held.
#include <memory>

#include "Engine/Math/Color.h"
#include "Engine/Render/Texture.h"

namespace Art {

struct UiSkin {
    // White shapes.
    std::shared_ptr<Engine::Sprite> panel;    // 48 px corners, nine-sliced
    std::shared_ptr<Engine::Sprite> button;   // 36 px corners, nine-sliced
    std::shared_ptr<Engine::Sprite> pill;     // round ends, nine-sliced
    std::shared_ptr<Engine::Sprite> circle;
    std::shared_ptr<Engine::Sprite> ring;
    std::shared_ptr<Engine::Sprite> softDot;
    std::shared_ptr<Engine::Sprite> gear;     // the settings cog, with a hole
    std::shared_ptr<Engine::Sprite> dot;      // a bundle station's dot
    // Painted in their own colours.
    std::shared_ptr<Engine::Sprite> coin;
    std::shared_ptr<Engine::Sprite> hand;     // pointing up, leaning left; the tip at (HandTipX, HandTipY)
    std::shared_ptr<Engine::Sprite> knob;     // a switch knob with its soft shadow
};

const UiSkin& UiSprites();

// Where the hand's fingertip lies in its picture, as a pivot (0..1 of its width and height).
constexpr float HandTipX = 0.25f;
constexpr float HandTipY = 0.92f;

struct ButtonStyle {
    Engine::Color face;
    Engine::Color lip;
    Engine::Color label = Engine::Color::White();
};

namespace ButtonStyles {
constexpr ButtonStyle Green{Engine::Color::FromHex(0x43B649ff), Engine::Color::FromHex(0x2E8035ff)};   // go on
constexpr ButtonStyle Orange{Engine::Color::FromHex(0xFF9F1Cff), Engine::Color::FromHex(0xC8740Aff)};  // try again
constexpr ButtonStyle Blue{Engine::Color::FromHex(0x3A86FFff), Engine::Color::FromHex(0x2660C2ff)};    // settings
constexpr ButtonStyle Grey{Engine::Color::FromHex(0xC9CEDAff), Engine::Color::FromHex(0x959CAEff),
                           Engine::Color::FromHex(0x3A3F52ff)};
}  // namespace ButtonStyles

}  // namespace Art
