/*
 * Turns a few seed texts into a long list of broken inputs for parser tests. The list starts with
 * the seeds, goes on with short seeds cut at each length, and ends with random mutants. A mutant
 * starts either from the seed's bytes or from its parsed JSON tree, which is edited, written out
 * as text and sometimes damaged again as bytes. The random choices start from the seed number in
 * the options, so the same seeds, options, build and scale give the same cases. The helpers at the
 * end print a case readably and load seed files.
 */
#include "Tests/Fuzz/Mutator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "Engine/Store/WholeFile.h"

namespace Fuzz {

namespace {

using Json = nlohmann::json;

// Stand-ins put into a tree and swapped for raw text after it is written out.
constexpr const char* Placeholder = "@@fuzz-placeholder@@";
constexpr const char* PlaceholderKey = "@@fuzz-key@@";

constexpr size_t MaxInsertedBytes = 8;
constexpr size_t MaxDeletedBytes = 16;
constexpr size_t MaxRepeatedRange = 64;
constexpr size_t FewRepeats = 8;
// With a range of at most 64 bytes, 500 repeats add at most 32000 bytes in one step.
constexpr size_t MaxRepeats = 500;
constexpr size_t MaxRepeatsOneIn = 8;
constexpr size_t MaxCaseBytes = 400 << 10;  // a mutant that grows past this is cut back
// Deep enough to overflow any recursion over the value (about 100 000 levels does on 8 MB);
// rare, as such a case costs as much as a hundred others.
constexpr size_t DeepNesting = 150000;
constexpr size_t DeepNestingOneIn = 50;
const size_t NestingDepths[] = {8, 200, 5000};
constexpr size_t ManyRepeats = 2000;
constexpr size_t ManyRepeatsOneIn = 30;
const size_t RepeatCounts[] = {1, 3, 50};

// The NUL entry is built with an explicit length, because a plain literal would end at its first
// zero byte and become an empty token.
const std::vector<std::string>& Tokens() {
    static const std::vector<std::string> tokens = {
        std::string(1, '\0'), "\xff", "\xfe\xff", "\xc3\x28", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
        "\xf0\x9f\x94\x91", "\xe2\x82", "-1", "0", "-0", "2147483647", "2147483648", "-2147483649",
        "4294967296", "9223372036854775808", "18446744073709551616", "1e400", "-1e400", "1e-400", "0.5",
        "NaN", "inf", "Infinity", "null", "true", "false", "\"", "\\", "\\u0000", "\\ud800", "{", "}", "[",
        "]", ",", ":", "\n", "\r\n", "\r", "\t", " ", "{}", "[]", "\"\"",
    };
    return tokens;
}

// Kept as text rather than as numbers, so that values no integer type or double can hold, and
// spellings such as 1E-7, reach the parser unchanged.
const std::vector<std::string>& NumberTokens() {
    static const std::vector<std::string> numbers = {
        "0", "-1", "1", "2", "16", "17", "32", "33", "65535", "65536", "2147483647", "2147483648",
        "-2147483648", "-2147483649", "4294967295", "4294967296", "9223372036854775807",
        "-9223372036854775808", "18446744073709551615", "18446744073709551616",
        "123456789012345678901234567890", "1e300", "1e400", "-1e400", "0.5", "1.0", "1e2", "1E-7",
    };
    return numbers;
}

const uint8_t InterestingBytes[] = {0x00, 0x01, 0x7f, 0x80, 0xc0, 0xed, 0xfe, 0xff, '"', '\\', '{', '}', '[', ']',
                                    ',', ':', '\n', '\r', ' ', '0', '9', '-', '.', 'e', ';', '_', '#', 'A'};
const uint32_t InterestingWords[] = {0,          1,          2,          16,         44,         0x7fff,
                                     0x8000,     0xffff,     384000,     384001,     0x7fffffff, 0x80000000,
                                     0xfffffffe, 0xffffffff, 0x10000,    0x40000000};

// The values a field may be given in place of its own: other types, edges of every range.
std::vector<Json> ValueMenu() {
    // The two values just past the int range are widened to int64_t before the addition or
    // subtraction; done in int they would overflow.
    return {nullptr,
            true,
            false,
            0,
            -1,
            1,
            2,
            4,
            10,
            11,
            16,
            17,
            31,
            32,
            33,
            1.5,
            -0.5,
            3.0,
            1e300,
            -1e300,
            INT_MAX,
            INT_MIN,
            int64_t(INT_MAX) + 1,
            int64_t(INT_MIN) - 1,
            INT64_MAX,
            INT64_MIN,
            UINT64_MAX,
            "",
            "x",
            "Key",
            "None",
            "Empty",
            "true",
            "3",
            std::string(1, '\0'),
            std::string(5000, 'A'),
            Json::array(),
            Json::array({1}),
            Json::array({1, 2}),
            Json::array({Json::array({1, 2})}),
            Json::object(),
            Json::object({{"x", 1}}),
            Json::object({{"Items", Json::array()}})};
}

// Walks down from the root. At each non-empty container it stops with a chance of one in three,
// otherwise it steps into a random child, so shallow nodes are picked more often than deep ones.
// The result may be the root itself, and the pointer holds only until a container above it is
// changed.
Json* PickNode(Random& random, Json& root) {
    Json* node = &root;
    while ((node->is_object() || node->is_array()) && !node->empty() && !random.OneIn(3)) {
        auto it = node->begin();
        std::advance(it, static_cast<std::ptrdiff_t>(random.Below(node->size())));
        node = &*it;
    }
    return node;
}

// The value must be a non-empty object: Below needs a positive count, and only object iterators
// have a key.
std::string KeyAt(Random& random, const Json& object) {
    auto it = object.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(random.Below(object.size())));
    return it.key();
}

// Written out even when a mutation left bad UTF-8 in a key.
std::string Dump(const Json& value, int indent = -1) {
    // The library's default handler throws on invalid UTF-8. The typo mutation can cause it:
    // flipping 0x20 in the lead byte 0xc3 gives 0xe3, which announces a longer sequence than the
    // one that follows.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// Text without the searched part is left as it was.
void ReplaceFirst(std::string& text, const std::string& what, const std::string& with) {
    const size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
}

// An unoptimised build (the sanitizer run of ./test) takes some thirty times longer per case,
// so it runs a share of the mutants; the seeds, truncations and fixed cases all still run.
#if defined(__OPTIMIZE__) && !defined(__SANITIZE_ADDRESS__)
constexpr int MutantShare = 1;
#else
// Divides the number of mutants: 1000 asked for become 250.
constexpr int MutantShare = 4;
#endif

// One draw in 50 gives the stack-breaking depth; the others choose evenly among 8, 200 and 5000.
size_t NestingDepth(Random& random) {
    return random.OneIn(DeepNestingOneIn) ? DeepNesting : NestingDepths[random.Below(std::size(NestingDepths))];
}

size_t RepeatCount(Random& random) {
    return random.OneIn(ManyRepeatsOneIn) ? ManyRepeats : RepeatCounts[random.Below(std::size(RepeatCounts))];
}

}  // namespace

// The SplitMix64 generator: a fixed odd step moves the state and two multiply-and-shift rounds mix
// it. It relies on unsigned wraparound, and changing a constant changes every mutant made from a
// given seed number.
uint64_t Random::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The result lies in 0 to n - 1. Callers must rule out n == 0, which would divide by zero; for
// that reason they test for empty texts and containers first, or draw from size + 1.
size_t Random::Below(size_t n) {
    assert(n > 0);
    return static_cast<size_t>(Next() % n);
}

// Depth 2 gives [[1]], and depth 0 the bare 1.
std::string NestedLists(size_t depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

// Applies one to four changes, each to the result of the one before. The size limit is enforced
// only after the last, so a text may be larger in between.
void Mutator::MutateBytes(std::string& text) {
    const size_t count = 1 + random_.Below(4);
    for (size_t i = 0; i < count; ++i) MutateBytesOnce(text);
    if (text.size() > MaxCaseBytes) text.resize(MaxCaseBytes);
}

void Mutator::MutateBytesOnce(std::string& text) {
    const size_t at = random_.Below(text.size() + 1);  // an insertion point; a byte when < size
    // Binary formats have two extra numbers that share one body, so a header field is hit in 2 of
    // 13 draws; text formats never get that far.
    switch (random_.Below(options_.binary ? 13 : 11)) {
        case 0:  // flip a bit
            if (at < text.size()) text[at] = static_cast<char>(text[at] ^ (1 << random_.Below(8)));
            break;
        case 1:  // an interesting byte
            if (at < text.size()) text[at] = static_cast<char>(InterestingBytes[random_.Below(std::size(InterestingBytes))]);
            break;
        case 2: {  // a token: a number at an edge, a stray bracket, bad UTF-8, a NUL
            const bool own = !options_.tokens.empty() && random_.OneIn(2);
            text.insert(at, own ? random_.Pick(options_.tokens) : random_.Pick(Tokens()));
            break;
        }
        case 3: {  // random bytes
            std::string bytes(1 + random_.Below(MaxInsertedBytes), '\0');
            for (char& c : bytes) c = static_cast<char>(random_.Below(256));
            text.insert(at, bytes);
            break;
        }
        case 4:  // delete a few bytes
            // erase stops at the end of the text, so a count reaching past it is fine.
            if (at < text.size()) text.erase(at, 1 + random_.Below(MaxDeletedBytes));
            break;
        case 5: {  // copy a range elsewhere
            if (text.empty()) break;
            const size_t from = random_.Below(text.size());
            // substr also stops at the end. The range is a copy, so inserting into the text cannot
            // disturb it.
            const std::string range = text.substr(from, 1 + random_.Below(MaxRepeatedRange));
            text.insert(random_.Below(text.size() + 1), range);
            break;
        }
        case 6:  // cut the end off
            text.resize(at);
            break;
        case 7: {  // a number becomes another one
            // The search runs forward from a random point, which may lie inside a number: in 17,
            // starting at the 7 keeps the 1 in front of the new number. A minus sign is not part
            // of the match, so -5 can become --1.
            const size_t digit = text.find_first_of("0123456789", at);
            if (digit == std::string::npos) break;
            const size_t end = text.find_first_not_of("0123456789", digit);
            text.replace(digit, (end == std::string::npos ? text.size() : end) - digit, random_.Pick(NumberTokens()));
            break;
        }
        case 8: {  // a range many times over (a line, a list entry, a chunk)
            if (text.empty()) break;
            const size_t from = random_.Below(text.size());
            const std::string range = text.substr(from, 1 + random_.Below(MaxRepeatedRange));
            std::string repeated;
            // The inner draw picks the upper bound, usually 8 and one time in eight 500; the outer
            // one picks the count from 1 to that bound. The copies go right before the original,
            // so ab with a count of 3 ends up as abababab.
            for (size_t n = 1 + random_.Below(random_.OneIn(MaxRepeatsOneIn) ? MaxRepeats : FewRepeats); n > 0; --n)
                repeated += range;
            text.insert(from, repeated);
            break;
        }
        case 9:  // unbalanced nesting
            text.insert(at, std::string(NestingDepth(random_), random_.OneIn(2) ? '[' : '{'));
            break;
        case 10:  // the whole text twice
            // Only texts of at most 204800 bytes are doubled, so this step alone never passes the
            // size limit.
            if (text.size() <= MaxCaseBytes / 2) text += text;
            break;
        case 11:
        case 12: {  // a little-endian field of a binary header gets an edge value
            const size_t width = random_.OneIn(2) ? 2 : 4;
            // Guards the subtraction below, which would wrap round for a text shorter than the
            // field.
            if (text.size() < width) break;
            size_t field = random_.Below(text.size() - width + 1);
            // Clearing the lowest bit can only move the offset down, so the field still fits.
            if (random_.OneIn(2)) field &= ~size_t(1);  // most header fields sit at even offsets
            const uint32_t value = InterestingWords[random_.Below(std::size(InterestingWords))];
            // The low byte goes first, and a two-byte field keeps just the low half: 384001 is
            // 0x5dc01 and is written as 01 dc.
            for (size_t b = 0; b < width; ++b) text[field + b] = static_cast<char>((value >> (8 * b)) & 0xff);
            break;
        }
    }
}

// Gives text to paste where a JSON value belongs. Much of it is not valid JSON, or holds numbers
// out of range, so it cannot go through the tree and must be put in after the dump.
std::string Mutator::RawValue() {
    static const std::vector<std::string> raw = {
        "1e400", "-1e400", "1e-400", "123456789012345678901234567890", "-123456789012345678901234567890",
        "-0", "0.0", "1E2", "01", "0x10", "+1", ".5", "NaN", "Infinity", "-Infinity", "nul", "tru",
        "\"\xff\xfe\"", "\"\xc0\x80\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\\ud800\"",
        "\"\\udc00x\"", "\"a\\u0000b\"", std::string("\"a\0b\"", 5), "\"unterminated", "[1,", "{\"a\"",
    };
    switch (random_.Below(4)) {
        case 0: return NestedLists(NestingDepth(random_));
        case 1: {
            const size_t depth = NestingDepth(random_);
            std::string text;
            for (size_t i = 0; i < depth; ++i) text += "{\"a\":";
            // Each level costs six bytes, five to open and one to close, so the deepest case is
            // 900001 bytes long.
            return text + "1" + std::string(depth, '}');
        }
        case 2: {
            std::string list = "[";
            for (size_t i = RepeatCount(random_); i > 0; --i) list += "0,";
            // The last 0 carries no comma, so a repeat count of 3 gives the valid list [0,0,0,0].
            return list + "0]";
        }
        default: return random_.Pick(raw);
    }
}

// Makes one change at a random node, which may be the root, so the whole document can become a
// number or null. Several cases need a certain type of node and leave the tree as it was when they
// meet another.
void Mutator::MutateTreeOnce(Json& root) {
    static const std::vector<Json> menu = ValueMenu();
    Json& node = *PickNode(random_, root);
    switch (random_.Below(8)) {
        case 0:  // a value of another type or at an edge
            node = random_.Pick(menu);
            return;
        case 1:  // a key or a list entry goes missing
            // A scalar or an empty container has nothing to remove and becomes null instead.
            if (node.is_object() && !node.empty()) node.erase(KeyAt(random_, node));
            else if (node.is_array() && !node.empty()) node.erase(random_.Below(node.size()));
            else node = nullptr;
            return;
        case 2:  // an unknown key, or a known one in another place
            if (node.is_object()) {
                const Json& source = *PickNode(random_, root);
                // The key is copied before the insertion, because source and node may be the same
                // object. A key that node already has gets its value replaced.
                const std::string key = source.is_object() && !source.empty() ? KeyAt(random_, source) : "fuzz";
                node[key] = random_.Pick(menu);
            }
            return;
        case 3:  // a key with a typo
            if (node.is_object() && !node.empty()) {
                const std::string key = KeyAt(random_, node);
                std::string renamed = key;
                // Flipping 0x20 turns rows into Rows; on characters other than letters it gives
                // some other character.
                if (!renamed.empty() && random_.OneIn(2)) renamed[random_.Below(renamed.size())] ^= 0x20;  // case
                else renamed += "s";
                Json value = node[key];
                node.erase(key);
                // If the new name is already in use, the entry under that name is overwritten.
                node[renamed] = std::move(value);
            }
            return;
        case 4:  // a list entry repeated, a few or many times
            if (node.is_array() && !node.empty()) {
                // A copy, not a reference: the insertions move the list's entries around and may
                // reallocate them.
                const Json entry = node[random_.Below(node.size())];
                for (size_t n = RepeatCount(random_); n > 0; --n)
                    node.insert(node.begin() + static_cast<std::ptrdiff_t>(random_.Below(node.size() + 1)), entry);
            }
            return;
        case 5:  // two list entries change places
            // Both draws may hit the same entry, which leaves the list unchanged.
            if (node.is_array() && node.size() > 1) std::swap(node[random_.Below(node.size())], node[random_.Below(node.size())]);
            return;
        case 6:  // a number moves a little or a lot
            if (node.is_number_integer()) {
                const uint64_t v = node.get<uint64_t>();  // unsigned: the edges wrap instead of overflowing
                // For 17 these are 18, 16, -17, 17000 and 33. The cast back to signed lets a
                // negative number come out right, and turns results above INT64_MAX negative.
                const uint64_t nudges[] = {v + 1, v - 1, 0 - v, v * 1000, v + 16};
                node = static_cast<int64_t>(nudges[random_.Below(std::size(nudges))]);
            } else if (node.is_number()) {
                node = node.get<double>() * (random_.OneIn(2) ? -1.0 : 1e6);
            } else if (node.is_string()) {
                node = random_.OneIn(2) ? node.get<std::string>() + "x" : std::string();
            }
            return;
        case 7: {  // a copy of another part of the same value (a cell where a goal was)
            // Copied out before node changes, as the source may be node itself, a part of it or a
            // container around it. In the last case the value ends up nested inside itself once.
            Json copy = *PickNode(random_, root);
            node = std::move(copy);
            return;
        }
    }
}

// Takes the tree by value, so the caller's seed tree stays whole for the next mutant. After one to
// three tree edits, two draws in six paste in raw text, one repeats a key and three write the tree
// plainly.
std::string Mutator::MutateJson(Json value) {
    for (size_t n = 1 + random_.Below(3); n > 0; --n) MutateTreeOnce(value);
    switch (random_.Below(6)) {
        case 0:
        case 1: {  // a value nlohmann could not hold: deep nesting, an overflowing number, bad UTF-8
            Json& node = *PickNode(random_, value);
            node = Placeholder;
            std::string text = Dump(value);
            // The searched text is the placeholder as dumped, with its quotes, so the raw value
            // stands in the text unquoted.
            ReplaceFirst(text, Json(Placeholder).dump(), RawValue());
            return text;
        }
        case 2: {  // a key given twice, the second time with another value
            Json* node = PickNode(random_, value);
            if (!node->is_object()) node = &value;
            // With no object to work on, here or at the root, the edited tree is written as it is.
            if (!node->is_object() || node->empty()) return Dump(value);
            const std::string key = KeyAt(random_, *node);
            (*node)[PlaceholderKey] = nullptr;
            std::string text = Dump(value);
            static const std::vector<Json> menu = ValueMenu();
            const std::string again = random_.OneIn(2) ? Dump(random_.Pick(menu)) : RawValue();
            // A tree cannot hold one key twice, so the pair is swapped in as text. The match needs
            // the compact dump, which puts no space after the colon. Keys are written in sorted
            // order and @ comes before letters, so {"rows":17} can become {"rows":-1,"rows":17}.
            ReplaceFirst(text, Json(PlaceholderKey).dump() + ":null", Dump(Json(key)) + ":" + again);
            return text;
        }
        default:
            return Dump(value, random_.OneIn(2) ? 2 : -1);
    }
}

// Needs at least one seed. The seeds keep their places at the front of the result, and a five-byte
// seed within the truncation limit adds the lengths 0 to 4, its full length being there already.
std::vector<std::string> MakeCases(const std::vector<std::string>& seeds, const CaseOptions& options) {
    assert(!seeds.empty());
    std::vector<std::string> cases = seeds;
    for (const std::string& seed : seeds)
        if (seed.size() <= options.truncateUpTo)
            for (size_t length = 0; length < seed.size(); ++length) cases.push_back(seed.substr(0, length));

    std::vector<std::optional<Json>> trees;
    for (const std::string& seed : seeds) {
        // Parsed without exceptions: a seed that is not JSON comes back discarded and gets an
        // empty entry. The entry keeps trees and seeds in step, since both are read with the same
        // index below.
        Json tree = Json::parse(seed, nullptr, false);
        trees.push_back(options.json && !tree.is_discarded() ? std::optional<Json>(std::move(tree)) : std::nullopt);
    }
    Random random(options.seed);
    Mutator mutator(random, options);
    const char* scale = std::getenv("STRONGBOX_FUZZ_SCALE");
    // The scale multiplies what is left after the division: 1000 mutations with a share of 4 and a
    // scale of 3 give 750. A scale that is not a number, or is below 1, counts as 1.
    const long mutants = options.mutations / MutantShare * (scale ? std::max(1L, std::atol(scale)) : 1L);
    for (long i = 0; i < mutants; ++i) {
        const size_t s = random.Below(seeds.size());
        std::string text;
        // A seed without a tree always takes the byte path, and then the coin is not even drawn.
        // For one with a tree, half the mutants change bytes only, a third the tree only and a
        // sixth both.
        if (trees[s] && random.OneIn(2)) {
            text = mutator.MutateJson(*trees[s]);
            if (random.OneIn(3)) mutator.MutateBytes(text);
        } else {
            text = seeds[s];
            mutator.MutateBytes(text);
        }
        cases.push_back(std::move(text));
    }
    return cases;
}

// Keeps a failing case to one printable line. Backslashes are doubled, so a real newline and the
// two characters \n in the input look different. The byte count in front is that of the whole
// input.
std::string Describe(std::string_view bytes) {
    constexpr size_t Head = 160, Tail = 80;
    auto escape = [](std::string_view part) {
        std::string out;
        for (unsigned char c : part) {
            if (c == '\n') out += "\\n";
            else if (c == '\\') out += "\\\\";
            else if (c < 0x20 || c >= 0x7f) out += fmt::format("\\x{:02x}", c);
            else out += static_cast<char>(c);
        }
        return out;
    };
    // Up to 240 bytes are shown in full; longer inputs show their first 160 and last 80.
    if (bytes.size() <= Head + Tail) return fmt::format("[{} bytes] {}", bytes.size(), escape(bytes));
    return fmt::format("[{} bytes] {} ... {}", bytes.size(), escape(bytes.substr(0, Head)),
                       escape(bytes.substr(bytes.size() - Tail)));
}

// The variable is looked up once, on the first call, and its mere presence turns tracing on,
// whatever its value.
bool Tracing() {
    static const bool on = std::getenv("STRONGBOX_FUZZ_TRACE") != nullptr;
    return on;
}

void Trace(const char* parser, size_t index, std::string_view bytes) {
    if (!Tracing()) return;
    std::fprintf(stderr, "fuzz %s case %zu: %s\n", parser, index, Describe(bytes).c_str());
    // Flushed at once, so the line is already out if the parser then crashes on this case.
    std::fflush(stderr);
}

std::string SourceFile(const std::string& relative) {
    // A failed read gives an empty text instead of an error. As a seed that text has no tree and
    // no truncations, so it yields only itself and byte mutants.
    return Engine::ReadWholeFile(std::string(STRONGBOX_SOURCE_DIR) + "/" + relative).value_or("");
}

}  // namespace Fuzz
