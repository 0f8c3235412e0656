#pragma once
// Turns a coverage picture (0..255 per pixel) into a signed distance field: each byte says how
// far the pixel lies from the shape's edge, 128 on the edge, more inside, less outside, reaching
// 255 / 0 at `spread` pixels. Text drawn from such a field stays sharp at any scale, and one
// draw gives any outline up to `spread` wide.
//
//   std::vector<uint8_t> field;
//   MakeDistanceField(coverage.data(), w, h, 8, field);   // field is (w + 16) x (h + 16)
#include <cstdint>
#include <vector>

namespace Engine::Platform {

// `out` gets (width + 2 spread) x (height + 2 spread) bytes, the picture centred in it, rows in
// the same order as the input.
void MakeDistanceField(const uint8_t* coverage, int width, int height, int spread, std::vector<uint8_t>& out);

}  // namespace Engine::Platform
