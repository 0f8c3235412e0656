#pragma once
// The command line's one toolkit. A command declares each option once, bound to the field it
// fills; the same list reads the arguments (every refusal with a message naming the option) and
// writes the command's lines of `strongbox --help`.
//
//   double seconds = -1;
//   bool headless = false;
//   OptionList options;
//   options.Flag("--headless", "no window", headless)
//       .Seconds("--seconds", "stop after S seconds of game time", seconds);
//   std::string error;
//   if (!options.Parse({"--seconds", "soon"}, error)) ...
//   // error: --seconds needs a number of seconds, got "soon"
//
// Values are whole arguments ("--seconds 3", not "--seconds=3"). Words that are not options are
// refused unless the list takes operands (the FILES of `levels verify`).
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Rules/GridPosition.h"

namespace Strongbox {

using Args = std::vector<std::string>;

class OptionList {
public:
    // Reads one value; false with the whole message in `error`.
    using Reader = std::function<bool(const std::string& value, std::string& error)>;

    OptionList& Flag(std::string name, std::string help, bool& out);
    // Any value; `reader` may be called once per time the option is given.
    OptionList& Value(std::string name, std::string value, std::string help, Reader reader);
    // A file or folder name: an empty one is refused, never read as "the default".
    OptionList& Path(std::string name, std::string value, std::string help, std::string& out);
    // Any text, the empty one included.
    OptionList& Text(std::string name, std::string value, std::string help, std::string& out);
    // A finite number of seconds from 0 (or above 0) to `most`.
    OptionList& Seconds(std::string name, std::string help, double& out,
                        double most = std::numeric_limits<double>::max(), bool zero = true);
    // A whole number from `least` to `most`.
    OptionList& Int(std::string name, std::string value, std::string help, int& out,
                    int least = std::numeric_limits<int>::min(), int most = std::numeric_limits<int>::max());
    // A whole number from `least` to `most` each time the option is given, in order.
    OptionList& Ints(std::string name, std::string value, std::string help, std::vector<int>& out,
                     int least = std::numeric_limits<int>::min(), int most = std::numeric_limits<int>::max());
    // A finite number.
    OptionList& Real(std::string name, std::string value, std::string help, double& out);
    // A whole number from 0 to 2^64 - 1.
    OptionList& Seed(std::string name, std::string help, uint64_t& out);
    // A tap list "X,Z;X,Z;..." (see ParseTaps).
    OptionList& Taps(std::string name, std::string help, std::vector<GridPosition>& out);
    // The words that are not options, from `least` to `most` of them.
    OptionList& Operands(std::string value, std::string help, std::vector<std::string>& out, size_t least = 0,
                         size_t most = std::numeric_limits<size_t>::max());
    // The help shows what this gives, before parsing, as the default of the option added last.
    OptionList& Shows(std::function<std::string()> start);
    // `name` must be given; Parse refuses the arguments without it.
    OptionList& Required(const std::string& name);

    bool Parse(const Args& args, std::string& error) const;

    // "--level FILE --taps "X,Z;..." [--tap-gap S]": the options in declaration order, in lines
    // of at most `width` characters after a first line already `used` long.
    std::string Synopsis(size_t used = 0, size_t width = 100) const;
    // One line per option, indented, its help beside it with the value the option starts from.
    std::string Help() const;

private:
    struct Option {
        std::string name;
        std::string value;  // empty for a flag
        std::string help;
        Reader reader;      // a flag's reader gets ""
        bool required = false;
        std::function<std::string()> start;  // the bound field's value before parsing, for the help
    };
    OptionList& Add(Option option);
    const Option* Find(const std::string& name) const;

    std::vector<Option> options_;
    std::vector<std::string>* operands_ = nullptr;
    std::string operandValue_, operandHelp_;
    size_t leastOperands_ = 0, mostOperands_ = 0;
};

// "X,Z;X,Z;...": parts split by ';' (blank ones skipped), white space around the numbers, which
// are whole and 32-bit. nullopt with a message when a part is not that.
std::optional<std::vector<GridPosition>> ParseTaps(const std::string& text, std::string* error = nullptr);

// A finite number of seconds from 0 to `most` (above 0 when `zero` is false). The whole text is
// the number: "inf", "nan", "3s" and "" are refused.
bool ReadSeconds(const std::string& text, double most, bool zero, double& out);

}  // namespace Strongbox
