#pragma once
// UTF-8 helpers for text typed into input fields: typed bytes come from the platform, from
// tests and from `simulate`, so nothing here trusts them to be well formed.
//
//   size_t n = Utf8::SequenceLength(text, i);  // 0: not a well-formed code point at i
//   Utf8::PopBack(text);                       // drops the last code point, however many bytes
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Utf8 {

// Bytes of the well-formed code point that starts at text[at] (1 to 4), or 0 when the bytes
// there are not one (stray continuation, truncated, overlong, surrogate, beyond U+10FFFF).
size_t SequenceLength(std::string_view text, size_t at, char32_t* codePoint = nullptr);
// Code points of well-formed text.
size_t CodePointCount(std::string_view text);
// Removes the last code point (all of its bytes); nothing when empty.
void PopBack(std::string& text);

}  // namespace Engine::Utf8
