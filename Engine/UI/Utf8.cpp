/*
 * Decodes and trims UTF-8 one code point at a time. SequenceLength checks strictly, while
 * CodePointCount and PopBack only tell continuation bytes from the rest, so on malformed text the
 * three can disagree about what a character is.
 */
#include "Engine/UI/Utf8.h"

namespace Engine::Utf8 {

namespace {
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
}  // namespace

size_t SequenceLength(std::string_view text, size_t at, char32_t* codePoint) {
    if (at >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    char32_t cp = 0;
    char32_t smallest = 0;  // below this the encoding is overlong
    if (lead < 0x80) {
        length = 1, cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte)) return 0;
        cp = (cp << 6) | (byte & 0x3F);
    }
    // Checked after decoding: C0 80 has the right bit patterns but decodes to 0, which is below
    // 0x80 and so refused as overlong.
    if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    if (codePoint) *codePoint = cp;
    return length;
}

size_t CodePointCount(std::string_view text) {
    size_t count = 0;
    for (unsigned char byte : text)
        if (!IsContinuation(byte)) ++count;
    return count;
}

void PopBack(std::string& text) {
    while (!text.empty() && IsContinuation(static_cast<unsigned char>(text.back()))) text.pop_back();
    // The loop stopped at a lead or ASCII byte, which goes too; text made of continuation bytes
    // alone is already empty here.
    if (!text.empty()) text.pop_back();
}

}  // namespace Engine::Utf8
