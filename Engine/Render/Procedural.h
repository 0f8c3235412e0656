#pragma once
// Pictures made in code for the interface and the particles: rounded rectangles (with nine-slice
// borders, so one small picture serves panels and buttons of any size), discs, rings and soft
// round dots. All are white with the shape in the alpha channel, so a colour tints them.
//
//   auto panel = Procedural::RoundedRect(96, 96, 24);   // 96 px square, 24 px corners
//   image->sprite = panel; image->type = ImageType::Sliced;
//   auto dot = Procedural::SoftDot(64);                 // the default particle
//
// Each is one signed-distance function drawn by DrawShape, which any other flat shape can use.
#include <functional>
#include <memory>
#include <string>

#include "Engine/Math/Color.h"
#include "Engine/Math/Math.h"
#include "Engine/Render/Texture.h"

namespace Engine::Procedural {

// Signed distance in pixels from a point of the picture (pixel units, origin at the bottom left)
// to the edge of a shape: negative inside.
using DistanceField = std::function<float(Vec2)>;

// A texture that is `color` inside the shape and clear outside, blended over `edge` pixels at the
// border (1: anti-aliased; more: a soft edge). Colour channels stay `color` everywhere so that
// filtering never darkens the edge. The pixels are painted when the texture is first shown
// (Texture::Painted).
std::shared_ptr<Texture> DrawShape(int width, int height, const DistanceField& distance,
                                   float edge = 1.0f, Color color = Color::White());

float CircleDistance(Vec2 p, Vec2 center, float radius);
float RoundedRectDistance(Vec2 p, Vec2 center, Vec2 halfSize, float cornerRadius);

// Corners of `cornerRadius` pixels; the nine-slice borders keep the corners whole.
std::shared_ptr<Sprite> RoundedRect(int width, int height, float cornerRadius, std::string name = "RoundedRect");
std::shared_ptr<Sprite> Circle(int diameter, std::string name = "Circle");
std::shared_ptr<Sprite> Ring(int diameter, float thickness, std::string name = "Ring");
// Opaque at the centre, fading smoothly to clear at the rim.
std::shared_ptr<Sprite> SoftDot(int diameter, std::string name = "SoftDot");

}  // namespace Engine::Procedural
