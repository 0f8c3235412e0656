#pragma once
// A save damaged in one value only, made readable again: JSON text whose only faults are values
// the parser refuses, each replaced in place so every other key survives.
//
//   int mended = 0;
//   std::string text = MendedJson(R"({"coin": "500", "junk": 1e400})", &mended);
//   // {"coin": "500", "junk": null}, mended == 1
//
// Mended: a number beyond any double (1e400) becomes null, so its key reads its fallback; bytes
// of a string that are not UTF-8 become U+FFFD; a control character inside a string is escaped.
// Everything else, broken syntax included, is left as it is for the parser to refuse. One pass,
// no recursion, whatever the nesting.
#include <string>
#include <string_view>

namespace Engine::Store {

std::string MendedJson(std::string_view text, int* mended);

}  // namespace Engine::Store
