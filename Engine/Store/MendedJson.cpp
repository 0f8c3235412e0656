/*
 * Copies JSON text from left to right, rewriting just the values a parser would refuse and
 * counting each one. The scan knows two tokens, strings and numbers, and passes other bytes
 * through, so digits inside a string are not taken for a number. SequenceLength judges the
 * non-ASCII bytes of strings, strtod the size of numbers. Store's MendedSave calls this once
 * parsing has failed and gives up if the count stays 0.
 */
#include "Engine/Store/MendedJson.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

namespace Engine::Store {

namespace {

constexpr const char* ReplacementCharacter = "\xEF\xBF\xBD";

bool InRange(unsigned char b, unsigned char low, unsigned char high) { return b >= low && b <= high; }

// The length of the well-formed UTF-8 sequence at `at` (overlong forms, surrogates and code
// points past U+10FFFF are not), or 0.
size_t SequenceLength(std::string_view text, size_t at) {
    // Past the end this gives 0, which no tail range accepts, so a sequence cut off by the end of
    // the text fails.
    auto byte = [&](size_t k) -> unsigned char { return at + k < text.size() ? text[at + k] : 0; };
    const unsigned char b = byte(0);
    auto tail = [&](size_t k) { return InRange(byte(k), 0x80, 0xBF); };
    if (InRange(b, 0xC2, 0xDF)) return tail(1) ? 2 : 0;
    if (b == 0xE0) return InRange(byte(1), 0xA0, 0xBF) && tail(2) ? 3 : 0;
    // Must come before the wider E1..EF test, which would accept ED A0 80, the surrogate U+D800.
    if (b == 0xED) return InRange(byte(1), 0x80, 0x9F) && tail(2) ? 3 : 0;
    if (InRange(b, 0xE1, 0xEF)) return tail(1) && tail(2) ? 3 : 0;
    if (b == 0xF0) return InRange(byte(1), 0x90, 0xBF) && tail(2) && tail(3) ? 4 : 0;
    if (b == 0xF4) return InRange(byte(1), 0x80, 0x8F) && tail(2) && tail(3) ? 4 : 0;
    if (InRange(b, 0xF1, 0xF3)) return tail(1) && tail(2) && tail(3) ? 4 : 0;
    return 0;
}

bool NumberCharacter(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

}  // namespace

std::string MendedJson(std::string_view text, int* mended) {
    int ignored = 0;
    if (!mended) mended = &ignored;
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            out += c;
            ++i;
            while (i < text.size() && text[i] != '"') {
                const unsigned char b = static_cast<unsigned char>(text[i]);
                // The pair is copied whole, so an escaped quote does not end the string.
                if (b == '\\' && i + 1 < text.size()) {
                    out.append(text.substr(i, 2));
                    i += 2;
                } else if (b < 0x20) {
                    out += fmt::format("\\u{:04x}", b);
                    ++*mended;
                    ++i;
                } else if (b < 0x80) {
                    out += static_cast<char>(b);
                    ++i;
                } else if (const size_t length = SequenceLength(text, i)) {
                    out.append(text.substr(i, length));
                    i += length;
                } else {
                    // One byte is consumed at a time: for E2 82 and then a quote, both bytes
                    // become U+FFFD (count 2) and the quote still closes the string.
                    out += ReplacementCharacter;
                    ++*mended;
                    ++i;
                }
            }
            if (i < text.size()) out += text[i++];  // the closing quote
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i;
            while (end < text.size() && NumberCharacter(text[end])) ++end;
            const std::string number(text.substr(i, end - i));
            // -1e400 is caught too; 1e-400 is tiny, not infinite, and stays as written.
            if (std::isinf(std::strtod(number.c_str(), nullptr))) {
                out += "null";
                ++*mended;
            } else {
                out += number;
            }
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace Engine::Store
