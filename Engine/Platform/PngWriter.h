#pragma once
// Writes 8-bit RGB (or RGBA) pictures as PNG files, uncompressed (stored deflate blocks): no image library
// needed, and every viewer reads them.
//
//   WritePng("frame.png", width, height, rgbRowsTopToBottom);
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Platform {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);
// The same with a fourth, alpha byte per pixel (the installed icons).
bool WritePngRgba(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace Engine::Platform
