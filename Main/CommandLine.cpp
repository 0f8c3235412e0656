/*
 * Turns a list of declared options into both an argument parser and a help text. The typed methods
 * wrap a reference to the caller's field in a reader, and Add stores that reader with the option's
 * name and help. Parse later looks up the arguments and calls the matching readers, while Synopsis
 * and Help print from the same list. The bound fields must therefore outlive the list, and Help
 * has to run before Parse if its defaults are to be the starting values.
 */
#include "Main/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace Strongbox {

namespace {

// Beyond this the help gives no upper bound: it is there only to keep the number finite.
constexpr double ShownMostSeconds = 1e9;

// A whole 32-bit number after white space; `p` moves past it. (sscanf's %d has no error for a
// number beyond an int: it is undefined, and in practice wraps "4294967302" round to 6.)
bool ReadIntAt(const char*& p, int& out) {
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a leftover ERANGE would
    // refuse a good number.
    errno = 0;
    const long long value = std::strtoll(p, &end, 10);
    // `end == p` means no digits were found. "4294967302" fits a long long and sets no ERANGE, so
    // the comparison with INT_MAX is what refuses it. On failure `p` and `out` stay as they were.
    if (end == p || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    p = end;
    return true;
}

// The terminating NUL is not white space, so the loop stops there at the latest. The cast is
// needed because isspace is undefined for negative char values.
const char* SkipSpace(const char*& p) {
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    return p;
}

// White space, then `c`; `p` moves past both.
bool Expect(const char*& p, char c) {
    // On a mismatch `p` has already moved past the white space, though not past the character
    // found there.
    if (*SkipSpace(p) != c) return false;
    ++p;
    return true;
}

// The whole of `text` is one number (a NUL inside it is not the end of it).
bool WholeText(const std::string& text, const char* end) { return !text.empty() && end == text.data() + text.size(); }

}  // namespace

bool ReadSeconds(const std::string& text, double most, bool zero, double& out) {
    char* end = nullptr;
    // strtod skips leading white space but not trailing, so " 3" is taken and "3 " is refused.
    // `out` is written after every check has passed.
    const double value = std::strtod(text.c_str(), &end);
    // strtod also takes "inf" and "nan"; the comparisons refuse both.
    if (!WholeText(text, end) || !(value >= 0 && value <= most) || (!zero && value == 0)) return false;
    out = value;
    return true;
}

// For "1,2;3,4" the first part ends at 3 and the next starts at 4; that one ends at the text's
// size, 7, so `start` becomes 8 and the loop stops. An empty text is one blank part, which gives
// an empty list and not an error. One bad part discards the taps read before it.
std::optional<std::vector<GridPosition>> ParseTaps(const std::string& text, std::string* error) {
    std::vector<GridPosition> taps;
    size_t start = 0;
    while (start <= text.size()) {
        size_t stop = text.find(';', start);
        if (stop == std::string::npos) stop = text.size();
        const std::string part = text.substr(start, stop - start);
        start = stop + 1;
        if (part.find_first_not_of(" \t") == std::string::npos) continue;  // "a;;b" and a trailing ';'
        const char* p = part.c_str();
        int x = 0, z = 0;
        // The calls share `p` and rely on running left to right: X, comma, Z, then nothing but
        // white space. Comparing with the part's full size refuses leftovers such as "1,2,3", and
        // also text after an embedded NUL.
        if (!ReadIntAt(p, x) || !Expect(p, ',') || !ReadIntAt(p, z) || SkipSpace(p) != part.c_str() + part.size()) {
            if (error) *error = fmt::format("--taps: \"{}\" is not a cell \"X,Z\"", part);
            return std::nullopt;
        }
        taps.push_back({x, z});
    }
    return taps;
}

// Returning the list itself is what lets declarations be chained.
OptionList& OptionList::Add(Option option) {
    options_.push_back(std::move(option));
    return *this;
}

// Acts on the last option added, so it must directly follow that option's declaration; on a list
// without options, back() is undefined.
OptionList& OptionList::Shows(std::function<std::string()> start) {
    options_.back().start = std::move(start);
    return *this;
}

OptionList& OptionList::Flag(std::string name, std::string help, bool& out) {
    // The assignment's own value, true, is the reader's result, so a flag cannot be refused and
    // giving it twice changes nothing.
    return Add({std::move(name), "", std::move(help), [&out](const std::string&, std::string&) { return out = true; }});
}

OptionList& OptionList::Value(std::string name, std::string value, std::string help, Reader reader) {
    return Add({std::move(name), std::move(value), std::move(help), std::move(reader)});
}

OptionList& OptionList::Path(std::string name, std::string value, std::string help, std::string& out) {
    // Copied first because `name` and `value` are moved from in the next statement, while the
    // reader still needs both for its message.
    const std::string flag = name, what = value;
    return Value(std::move(name), std::move(value), std::move(help), [&out, flag, what](const std::string& v, std::string& error) {
        if (v.empty()) {
            error = fmt::format("{} needs a {} name, got an empty one", flag, what == "DIR" ? "folder" : "file");
            return false;
        }
        out = v;
        return true;
    }).Shows([&out] { return out; });
}

OptionList& OptionList::Text(std::string name, std::string value, std::string help, std::string& out) {
    return Value(std::move(name), std::move(value), std::move(help), [&out](const std::string& v, std::string&) {
        out = v;
        return true;
    }).Shows([&out] { return out; });
}

// A negative starting value stands for "not set" and is shown as an empty text, so Help prints no
// default for it. With the default `most`, about 1.8e308, the refusal leaves out the upper bound,
// since that is above ShownMostSeconds.
OptionList& OptionList::Seconds(std::string name, std::string help, double& out, double most, bool zero) {
    const std::string flag = name;
    return Value(std::move(name), "S", std::move(help), [&out, flag, most, zero](const std::string& v, std::string& error) {
        if (ReadSeconds(v, most, zero, out)) return true;
        error = fmt::format("{} needs a number of seconds{}{}, got \"{}\"", flag, zero ? "" : " above 0",
                            most <= ShownMostSeconds ? fmt::format(" up to {}", most) : "", v);
        return false;
    }).Shows([&out] { return out < 0 ? std::string() : fmt::format("{}", out); });
}

namespace {

// The reader of a whole number from `least` to `most`, handing it to `take`.
OptionList::Reader WholeNumber(const std::string& flag, int least, int most, std::function<void(int)> take) {
    // `take` is moved into the closure, so the reader owns it; the field that `take` writes to is
    // still held by reference.
    return [flag, least, most, take = std::move(take)](const std::string& v, std::string& error) {
        const char* p = v.c_str();
        int n = 0;
        // ReadIntAt must come first: it moves `p` to the end of the number, which WholeText then
        // compares with the end of the text. That refuses "3x" and "3 ".
        if (ReadIntAt(p, n) && WholeText(v, p) && n >= least && n <= most) {
            take(n);
            return true;
        }
        // The message names just the bounds that restrict something: with `least` 1 and no upper
        // limit, "0" gives "needs a whole number from 1, got "0"".
        error = least == INT_MIN && most == INT_MAX ? fmt::format("{} needs a whole number, got \"{}\"", flag, v)
                : most == INT_MAX                   ? fmt::format("{} needs a whole number from {}, got \"{}\"", flag, least, v)
                                                    : fmt::format("{} needs a whole number from {} to {}, got \"{}\"", flag, least, most, v);
        return false;
    };
}

}  // namespace

OptionList& OptionList::Int(std::string name, std::string value, std::string help, int& out, int least, int most) {
    // Built in a statement of its own because the next one moves `name`, and the order in which
    // arguments are evaluated is not fixed.
    Reader reader = WholeNumber(name, least, most, [&out](int n) { out = n; });
    return Value(std::move(name), std::move(value), std::move(help), std::move(reader)).Shows([&out] { return std::to_string(out); });
}

OptionList& OptionList::Ints(std::string name, std::string value, std::string help, std::vector<int>& out, int least, int most) {
    // Appends rather than assigns, so values already in the vector before parsing stay in front of
    // those given. No default is registered for the help.
    Reader reader = WholeNumber(name, least, most, [&out](int n) { out.push_back(n); });
    return Value(std::move(name), std::move(value), std::move(help), std::move(reader));
}

OptionList& OptionList::Real(std::string name, std::string value, std::string help, double& out) {
    const std::string flag = name;
    return Value(std::move(name), std::move(value), std::move(help), [&out, flag](const std::string& v, std::string& error) {
        char* end = nullptr;
        const double n = std::strtod(v.c_str(), &end);
        // isfinite refuses "inf" and "nan", and also "1e999", which strtod turns into infinity.
        // Negative numbers are accepted.
        if (WholeText(v, end) && std::isfinite(n)) {
            out = n;
            return true;
        }
        error = fmt::format("{} needs a number, got \"{}\"", flag, v);
        return false;
    }).Shows([&out] { return fmt::format("{}", out); });
}

OptionList& OptionList::Seed(std::string name, std::string help, uint64_t& out) {
    const std::string flag = name;
    return Value(std::move(name), "N", std::move(help), [&out, flag](const std::string& v, std::string& error) {
        // strtoull takes "-1" as 2^64 - 1: only digits are a seed.
        char* end = nullptr;
        // Past 2^64 - 1 strtoull returns that very maximum, so ERANGE is the one sign that
        // separates 18446744073709551616 from a valid seed; it has to start from zero.
        errno = 0;
        const unsigned long long n = std::strtoull(v.c_str(), &end, 10);
        // Testing the first character for a digit also refuses leading white space and "+", which
        // strtoull would skip.
        if (!v.empty() && std::isdigit(static_cast<unsigned char>(v[0])) && WholeText(v, end) && errno != ERANGE) {
            out = n;
            return true;
        }
        error = fmt::format("{} needs a whole number from 0, got \"{}\"", flag, v);
        return false;
    }).Shows([&out] { return std::to_string(out); });
}

OptionList& OptionList::Taps(std::string name, std::string help, std::vector<GridPosition>& out) {
    return Value(std::move(name), "\"X,Z;X,Z;...\"", std::move(help), [&out](const std::string& v, std::string& error) {
        auto taps = ParseTaps(v, &error);
        // Replaces the whole list, so when the option is repeated the last one wins, unlike Ints.
        // After a refusal `out` is unchanged.
        if (taps) out = std::move(*taps);
        return taps.has_value();
    });
}

OptionList& OptionList::Operands(std::string value, std::string help, std::vector<std::string>& out, size_t least, size_t most) {
    // A non-null pointer is what tells Parse, Synopsis and Help that the list takes operands. A
    // second call replaces the first.
    operands_ = &out;
    operandValue_ = std::move(value);
    operandHelp_ = std::move(help);
    leastOperands_ = least;
    mostOperands_ = most;
    return *this;
}

// Must come after the option is declared: a name that matches nothing is ignored without an error.
OptionList& OptionList::Required(const std::string& name) {
    for (Option& option : options_)
        if (option.name == name) option.required = true;
    return *this;
}

// The match is exact, with no abbreviations, and the first of two equal names wins. The pointer
// goes into `options_`, so adding an option may invalidate it.
const OptionList::Option* OptionList::Find(const std::string& name) const {
    for (const Option& option : options_)
        if (option.name == name) return &option;
    return nullptr;
}

// Stops at the first refusal. Readers write their fields as the arguments are met, so options
// before the bad one have already taken effect; the operands are handed over at the very end, once
// their number is accepted. `error` should come in empty, because the fallback message is used
// only then.
bool OptionList::Parse(const Args& args, std::string& error) const {
    std::vector<std::string> seen, operands;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const Option* option = Find(a);
        if (!option) {
            // A word that looks like an option is one this command does not have.
            if (operands_ && !(a.size() > 1 && a[0] == '-')) {
                // Operands may stand before, between or after options. A lone "-" counts as one,
                // since a word needs a second character to look like an option.
                operands.push_back(a);
                continue;
            }
            error = a.size() > 1 && a[0] == '-' ? fmt::format("unknown option \"{}\"", a) : fmt::format("unexpected argument \"{}\"", a);
            return false;
        }
        std::string value;
        if (!option->value.empty()) {
            if (i + 1 >= args.size()) {
                error = fmt::format("{} needs a value ({})", a, option->value);
                return false;
            }
            // The next argument is taken whatever it looks like, so "--target -1" works. The
            // increment keeps the loop from reading it again as an option.
            value = args[++i];
        }
        if (!option->reader(value, error)) {
            // Covers a reader passed to Value that returns false without a message.
            if (error.empty()) error = fmt::format("{} cannot take \"{}\"", a, value);
            return false;
        }
        seen.push_back(a);
    }
    for (const Option& option : options_) {
        // Looks at the names given, not at the field, so a required option counts as present even
        // when its value equals the starting one.
        if (option.required && std::find(seen.begin(), seen.end(), option.name) == seen.end()) {
            error = fmt::format("{} {} is required", option.name, option.value);
            return false;
        }
    }
    if (operands_) {
        const size_t n = operands.size();
        // With bounds 1 and 1 and no operand, the message is "needs 1 FILE, got 0". The default
        // bounds, 0 and the largest size_t, accept any number.
        if (n < leastOperands_ || n > mostOperands_) {
            if (mostOperands_ == std::numeric_limits<size_t>::max())
                error = fmt::format("needs at least {} {}, got {}", leastOperands_, operandValue_, n);
            else if (leastOperands_ == mostOperands_)
                error = fmt::format("needs {} {}, got {}", leastOperands_, operandValue_, n);
            else
                error = fmt::format("needs {} to {} {}, got {}", leastOperands_, mostOperands_, operandValue_, n);
            return false;
        }
        *operands_ = std::move(operands);
    }
    return true;
}

// Breaks lines between parts and not inside them, so an option stays together with its value.
// Parts in brackets may be left out.
std::string OptionList::Synopsis(size_t used, size_t width) const {
    std::vector<std::string> parts;
    for (const Option& option : options_) {
        std::string part = option.value.empty() ? option.name : option.name + " " + option.value;
        parts.push_back(option.required ? part : "[" + part + "]");
    }
    if (operands_) parts.push_back(leastOperands_ == 0 ? "[" + operandValue_ + "]" : operandValue_);
    constexpr size_t Indent = 8;
    std::string text;
    size_t column = used;
    for (const std::string& part : parts) {
        // The 1 is the space before the part: at column 95 a part of 10 would end at 106, past a
        // width of 100, and goes to a new line. The first part is placed without this check, so it
        // can exceed the width.
        if (!text.empty() && column + 1 + part.size() > width) {
            text += "\n" + std::string(Indent, ' ');
            column = Indent;
        } else if (!text.empty()) {
            text += ' ';
            ++column;
        }
        text += part;
        column += part.size();
    }
    return text;
}

std::string OptionList::Help() const {
    constexpr size_t Column = 28;
    std::string text;
    auto line = [&](std::string left, const std::string& help) {
        left = "    " + left;
        // Keeps at least two spaces before the help. "--needs-decision yes|no" with its indent is
        // 27 long, and 27 + 2 exceeds 28, so its help starts on the next line at column 28;
        // shorter ones are padded to that column.
        if (left.size() + 2 > Column) left += "\n" + std::string(Column, ' ');
        else left.resize(Column, ' ');
        text += left + help + "\n";
    };
    for (const Option& option : options_) {
        std::string help = option.help;
        // A required option shows no default even if it has one, because its starting value can
        // never be used.
        if (option.required) help += " (required)";
        else if (std::string start = option.start ? option.start() : ""; !start.empty()) help += " (default " + start + ")";
        line(option.value.empty() ? option.name : option.name + " " + option.value, help);
    }
    if (operands_ && !operandHelp_.empty()) line(operandValue_, operandHelp_);
    return text;
}

}  // namespace Strongbox
