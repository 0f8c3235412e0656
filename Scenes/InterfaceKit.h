#pragma once
// The building blocks the scene builders lay the interface out with: the interface colours, the
// pictures (rounded panels, discs, icons, made in code once per run) and elements in reference
// units of the 1080 x 2340 canvas.
//
//   using namespace Strongbox::Ui;
//   Canvas* canvas = MakeCanvas("Canvas");
//   RectTransform* pill = Element(canvas->GetTransform(), "LevelPill", Top, {320, 110}, {0, -150});
//   AddImage(*pill, Art().pill, UiColor::Shade, true);
//   Button* next = MakeButton(panel, "NextButton", "Next", UiColor::Green, Bottom, {560, 170}, {0, 120});
#include <memory>
#include <optional>
#include <string>

#include "Engine/Math/Color.h"
#include "Engine/Math/Math.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Scenes/Art/UiSkin.h"

namespace Strongbox::Ui {

using Engine::Color;
using Engine::Vec2;

namespace UiColor {
constexpr Color Night = Color::FromHex(0x1D2B53ff);      // start-up backgrounds, top
constexpr Color Deep = Color::FromHex(0x121A36ff);       // start-up backgrounds, bottom
constexpr Color Shade = Color::FromHex(0x0000004d);    // translucent pills over the board
constexpr Color Dim = Color::FromHex(0x0b0f1ea8);      // behind pop-ups
constexpr Color Panel = Color::FromHex(0xFFFFFFff);
constexpr Color PanelHeader = Color::FromHex(0xFFF3D6ff);
constexpr Color Ink = Color::FromHex(0x2D3142ff);         // text on panels
constexpr Color Muted = Color::FromHex(0x7A8194ff);
constexpr Color White = Color::FromHex(0xFFFFFFff);
// Button faces and their lips: the art module's button styles.
constexpr Color Green = ::Art::ButtonStyles::Green.face;
constexpr Color GreenShadow = ::Art::ButtonStyles::Green.lip;
constexpr Color Orange = ::Art::ButtonStyles::Orange.face;
constexpr Color OrangeShadow = ::Art::ButtonStyles::Orange.lip;
constexpr Color Blue = ::Art::ButtonStyles::Blue.face;
constexpr Color BlueShadow = ::Art::ButtonStyles::Blue.lip;
constexpr Color Gold = Color::FromHex(0xFFC83Dff);
constexpr Color GoldDark = Color::FromHex(0xE09A12ff);
constexpr Color GoldLight = Color::FromHex(0xFFE58Aff);
constexpr Color Track = Color::FromHex(0xD5D9E3ff);       // switches off, empty bundle stations
constexpr Color Outline = Color::FromHex(0x00000066);
}  // namespace UiColor

// Common anchors.
constexpr Vec2 Center{0.5f, 0.5f};
constexpr Vec2 Top{0.5f, 1.0f};
constexpr Vec2 Bottom{0.5f, 0.0f};
constexpr Vec2 TopLeft{0.0f, 1.0f};
constexpr Vec2 TopRight{1.0f, 1.0f};
constexpr Vec2 Left{0.0f, 0.5f};
constexpr Vec2 Right{1.0f, 0.5f};

// The pictures of the interface; white shapes unless named otherwise, tinted by the image.
struct Art {
    std::shared_ptr<Engine::Sprite> panel;     // large corners, nine-sliced
    std::shared_ptr<Engine::Sprite> button;    // button corners, nine-sliced
    std::shared_ptr<Engine::Sprite> pill;      // fully round ends, nine-sliced
    std::shared_ptr<Engine::Sprite> circle;
    std::shared_ptr<Engine::Sprite> ring;
    std::shared_ptr<Engine::Sprite> softDot;
    std::shared_ptr<Engine::Sprite> gear;
    std::shared_ptr<Engine::Sprite> hand;  // the tutorial pointer, in its own colours
    std::shared_ptr<Engine::Sprite> coin;  // a gold coin, in its own colours
    std::shared_ptr<Engine::Sprite> knob;  // a switch knob with its shadow, in its own colours
    std::shared_ptr<Engine::Sprite> speaker;
    std::shared_ptr<Engine::Sprite> phone;
    std::shared_ptr<Engine::Sprite> note;   // the music switch
    // The same three switched off: the speaker silent, the phone and the note struck through.
    std::shared_ptr<Engine::Sprite> speakerOff;
    std::shared_ptr<Engine::Sprite> phoneOff;
    std::shared_ptr<Engine::Sprite> noteOff;
    std::shared_ptr<Engine::Sprite> cross;
    std::shared_ptr<Engine::Sprite> vignette;     // a vertical fade, dark at the bottom
    std::shared_ptr<Engine::Sprite> star;
    // The bundle bar's station backgrounds: a disc with line stubs to the right (first), to both
    // sides (second) or to the left (third), and the lone disc of a one-level bundle.
    std::shared_ptr<Engine::Sprite> stationFirst;
    std::shared_ptr<Engine::Sprite> stationSecond;
    std::shared_ptr<Engine::Sprite> stationThird;
    std::shared_ptr<Engine::Sprite> stationSingle;
};
// Made on first use and kept for the run.
const Art& Pictures();

// Geometry of the bundle bar, shared by its pictures and its layout.
namespace BundleBar {
constexpr float Spacing = 170.0f;      // between neighbouring stations
constexpr float DotRadius = 30.0f;
constexpr float LineThickness = 14.0f;
constexpr float FillInset = 8.0f;      // the fills sit this far inside the backgrounds
}  // namespace BundleBar

Engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0);

// An element anchored at `anchor` of its parent (its pivot there too, unless given), `size`
// reference units large, at `position` from the anchor.
Engine::RectTransform* Element(Engine::Transform& parent, const std::string& name, Vec2 anchor, Vec2 size,
                               Vec2 position, std::optional<Vec2> pivot = std::nullopt);
// An element covering its whole parent.
Engine::RectTransform* Stretch(Engine::Transform& parent, const std::string& name);

Engine::Image* AddImage(Engine::RectTransform& rect, std::shared_ptr<Engine::Sprite> sprite, Color color,
                        bool sliced = false);
// A decorative picture: drawn, but presses go through it.
Engine::Image* AddDecal(Engine::RectTransform& rect, std::shared_ptr<Engine::Sprite> sprite, Color color,
                        bool sliced = false);
Engine::Text* AddText(Engine::RectTransform& rect, std::string text, float fontSize, Color color,
                      Engine::TextAlign align = Engine::TextAlign::Center);
// A text element with a soft dark outline, for text straight over the game.
Engine::Text* AddOutlinedText(Engine::RectTransform& rect, std::string text, float fontSize, Color color);

// A raised button: a darker lip under a rounded face and a bold label; it shrinks a little
// while pressed. The label object is named "Label".
Engine::Button* MakeButton(Engine::Transform& parent, const std::string& name, const std::string& label, Color face,
                           Color lip, Vec2 anchor, Vec2 size, Vec2 position, float fontSize = 72.0f);
// A round icon button (the settings gear, a close cross).
Engine::Button* MakeIconButton(Engine::Transform& parent, const std::string& name,
                               std::shared_ptr<Engine::Sprite> icon, Color face, Color iconColor, Vec2 anchor,
                               float diameter, Vec2 position);
// A coin: a gold disc with a rim and a shine, `diameter` across.
Engine::RectTransform* MakeCoin(Engine::Transform& parent, const std::string& name, Vec2 anchor, float diameter,
                                Vec2 position);
// A switch: a grey track and a knob; the green "on" face (the toggle's graphic) covers it.
Engine::Toggle* MakeSwitch(Engine::Transform& parent, const std::string& name, Vec2 anchor, Vec2 position);

}  // namespace Strongbox::Ui
