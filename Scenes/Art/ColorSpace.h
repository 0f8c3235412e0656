#pragma once
// CIE L*a*b* (D65) for shades that keep their hue: darken or soften a colour in Lab and its hue
// angle stays where it was, which plain RGB scaling does not promise (a dim pink drifts to mauve).
//
//   Engine::Vec3 lab = Art::ToLab(Art::KeyColor(5));        // L 0..100, a, b
//   Engine::Color dim = Art::FromLab({lab.x * 0.7f, lab.y, lab.z}, 1.0f);
//   float apart = Art::LabDistance(colourA, colourB);       // about 2.3 is just noticeable
//   Engine::Color seen = Art::AsSeenWith(Art::ColourVision::Deuteranopia, colour);
#include "Engine/Math/Color.h"
#include "Engine/Math/Math.h"

namespace Art {

Engine::Vec3 ToLab(Engine::Color srgb);
// Channels outside the sRGB gamut are clamped.
Engine::Color FromLab(Engine::Vec3 lab, float alpha);
float LabDistance(Engine::Color a, Engine::Color b);
// The hue angle in degrees (0..360) of a colour's a*b* plane.
float LabHue(Engine::Color c);

// How a colour looks to a player without one of the three kinds of cone (the full-severity
// simulations of Machado, Oliveira and Fernandes, 2009, in linear RGB): red-weak protanopia,
// green-weak deuteranopia, blue-weak tritanopia. Typical vision gives the colour back.
enum class ColourVision { Typical, Protanopia, Deuteranopia, Tritanopia };
constexpr ColourVision ColourBlindness[] = {ColourVision::Protanopia, ColourVision::Deuteranopia, ColourVision::Tritanopia};
const char* ColourVisionName(ColourVision vision);
Engine::Color AsSeenWith(ColourVision vision, Engine::Color srgb);

}  // namespace Art
