// `strongbox levels ...`: the level tools' commands (what they do: Tools/LevelsCommand.h).
#include <sstream>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "Main/CommandList.h"
#include "Tools/LevelDesign.h"
#include "Tools/LevelsCommand.h"

namespace Strongbox {

namespace {

// The starting value of `jobs` in both TuneArgs and CurveArgs; Int also shows it in the help as
// the default.
constexpr int DefaultTuneJobs = 4;

// The state of the commands that take just files. Where the operand bounds are 1 and 1, Parse has
// made sure of exactly one entry before `files[0]` is read; elsewhere the list may be empty.
struct Files {
    std::vector<std::string> files;
};

// MakeCommand creates a fresh one for each run and each usage text, so the recipe's own initial
// values are the defaults the help shows. The 0 in `seed` is never used in a run, because --seed
// is required.
struct GenerateArgs {
    LevelRecipe recipe;
    uint64_t seed = 0;
    std::string out;
};

// `sketch` is a vector because Operands fills nothing else, but its bounds allow exactly one.
// Unlike in GenerateArgs the seed may be left out, and 1 is then used.
struct FillArgs {
    std::vector<std::string> sketch;
    LevelFillAim aim;
    uint64_t seed = 1;
    std::string out;
};

// Shared by "levels tune" and "levels campaign". `levels` stays empty when no --level is given,
// and `out` has no option in the campaign command.
struct TuneArgs {
    std::vector<int> levels;
    int jobs = DefaultTuneJobs;
    std::string out;
};

// An empty path means its option was not given: Path refuses an empty name, so the two cases
// cannot be confused.
struct CurveArgs {
    std::string csv, docs, png;
    int jobs = DefaultTuneJobs;
};

// `file` holds exactly one name after parsing, and `taps` keeps the order in which the cells were
// written.
struct HintArgs {
    std::vector<std::string> file;
    std::vector<GridPosition> taps;
};

// `write` stays empty unless --write is given.
struct DocsArgs {
    std::string write;
};

// "3 5": the goals' values, whole numbers apart by spaces.
OptionList::Reader GoalsReader(std::vector<int>& goals) {
    // Holds `goals` by reference, so the vector must outlive the option list.
    return [&goals](const std::string& text, std::string& error) {
        // Collected apart from `goals`, so a refused text leaves the recipe's values as they were.
        std::vector<int> values;
        std::istringstream in(text);
        // Extraction skips any run of white space, so "3  5" gives two words. An empty text gives
        // none and is left to the count check below.
        for (std::string word; in >> word;) {
            size_t used = 0;
            int value = 0;
            try {
                // stoi throws both for a word without a number and for one too large for an int;
                // the handler turns either into the same refusal as a bad word.
                value = std::stoi(word, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // stoi stops quietly at the first character it cannot use: for "3x" `used` is 1 while
            // the word has 2 characters, so it is refused. This also rules out commas, as in
            // "3,5".
            if (used == 0 || used != word.size()) {
                error = fmt::format("--goals needs whole numbers, got \"{}\"", text);
                return false;
            }
            values.push_back(value);
        }
        // The limits are cast to size_t to match the unsigned size. The message quotes the whole
        // text, not the number of values found.
        if (values.size() < size_t(MinGoals) || values.size() > size_t(MaxGoals)) {
            error = fmt::format("--goals needs {} to {} values, got \"{}\"", MinGoals, MaxGoals, text);
            return false;
        }
        // Replaces the goals, so the recipe's initial ones are not kept beside those given, and a
        // repeated --goals overrides the earlier one.
        goals = std::move(values);
        return true;
    };
}

void DeclareGenerate(OptionList& o, GenerateArgs& a) {
    // `r` refers to the recipe inside `a`, so the lambdas that capture it stay valid after this
    // function returns, for as long as `a` lives.
    LevelRecipe& r = a.recipe;
    // Each Shows must stay right behind its Value, since it applies to the option added last; an
    // option put between them would get the wrong default. The counts are bounded below here, by 1
    // for slots and width and by 0 for the others, while Real just asks for a finite number.
    o.Seed("--seed", "the board's random seed", a.seed)
        .Value("--goals", "\"3 5\"", "the locks' values", GoalsReader(r.goals))
        .Shows([&r] { return fmt::format("\"{}\"", fmt::join(r.goals, " ")); })
        .Int("--slots", "N", "merge row slots", r.slots, 1)
        .Int("--width", "N", "board columns", r.width, 1)
        .Int("--chain", "N", "merge steps from the base keys up to a goal", r.chain, 0)
        .Int("--floor", "N", "free floor cells", r.floor, 0)
        .Int("--empty", "N", "empty cells", r.empty, 0)
        .Int("--clear", "N", "clear cells", r.clear, 0)
        .Int("--none", "N", "no-cell places", r.none, 0)
        .Int("--decoys", "N", "keys of values no goal needs", r.decoys, 0)
        .Int("--surplus", "N", "extra keys of values the goals need", r.surplus, 0)
        .Real("--target", "X", "difficulty aimed at", r.target)
        .Real("--tolerance", "X", "how close the difficulty must come", r.tolerance)
        .Int("--tries", "N", "candidate boards", r.tries, 0)
        .Int("--steps", "N", "tuning swaps per candidate", r.steps, 0)
        .Text("--name", "NAME", "the level's name", r.name)
        .Value("--needs-decision", "yes|no", "keep only boards whose solution passes a dooming tap",
               [&r](const std::string& v, std::string& error) {
                   // The spelling must match exactly, so "Yes" and an empty text are refused.
                   if (v != "yes" && v != "no") {
                       error = fmt::format("--needs-decision needs yes or no, got \"{}\"", v);
                       return false;
                   }
                   r.needsDecision = v == "yes";
                   return true;
               })
        .Shows([&r] { return r.needsDecision ? "yes" : "no"; })
        .Path("--out", "FILE", "write the map here instead of printing it", a.out)
        .Required("--seed");
}

void DeclareFill(OptionList& o, FillArgs& a) {
    LevelFillAim& aim = a.aim;
    // The minimums all accept 0, which asks for nothing. No option is required here, so the one
    // thing that must be given is the sketch, enforced by the operand bounds 1 and 1.
    o.Real("--target", "X", "difficulty aimed at", aim.target)
        .Real("--tolerance", "X", "how close the difficulty must come", aim.tolerance)
        .Int("--decisions", "N", "at least this many decisions on the shortest win", aim.minDecisions, 0)
        .Int("--doomed", "N", "at least this many dooming first taps", aim.minDoomedFirstTaps, 0)
        .Int("--taps", "N", "at least this many taps in the solution", aim.minSolutionLength, 0)
        .Seed("--seed", "the placement's random seed", a.seed)
        .Int("--tries", "N", "shuffles of the keys", aim.tries, 0)
        .Int("--steps", "N", "swaps of two keys per shuffle", aim.steps, 0)
        .Path("--out", "FILE", "write the map here instead of printing it", a.out)
        .Operands("SKETCH", "the sketch: a map with '?' cells and a \"keys:\" line", a.sketch, 1, 1);
}

void DeclareTune(OptionList& o, TuneArgs& a) {
    // Repeating the option adds up: "--level 3 --level 5" gives {3, 5}, in that order, and
    // "--level 0" is refused. The default folder is written into the text of --out because the
    // field starts empty, and Help prints no default for an empty value.
    o.Ints("--level", "N", "only this planned level (may be given again)", a.levels, 1)
        .Int("--jobs", "N", "levels filled at once (at most 64)", a.jobs, 1)
        .Path("--out", "DIR", "where the maps go (default: Tools/levels-src of the current folder)", a.out);
}

}  // namespace

// The names share the first word "levels", which is what makes RunCommandLine treat them as a
// group, and their order here is their order in the help. Each entry pairs a declaration with a
// runner through one state type, and the runner is called only after Parse has accepted the
// arguments. An operand declared with an empty help text appears in the synopsis but gets no line
// of its own.
std::vector<Command> LevelsCommands() {
    return {
        MakeCommand<Files>("levels verify", "prove levels winnable, check their records and the curve",
                           [](OptionList& o, Files& a) { o.Operands("FILES", "level files (default: the shipped ones)", a.files); },
                           [](Files& a) { return LevelsVerify(a.files); }),
        MakeCommand<Files>("levels solve", "the analysis of one level (JSON or ASCII map)",
                           [](OptionList& o, Files& a) { o.Operands("FILE", "", a.files, 1, 1); },
                           [](Files& a) { return LevelsSolve(a.files[0]); }),
        MakeCommand<Files>("levels ascii", "a JSON level as its ASCII map",
                           [](OptionList& o, Files& a) { o.Operands("FILE", "", a.files, 1, 1); },
                           [](Files& a) { return LevelsAscii(a.files[0]); }),
        MakeCommand<Files>("levels build", "ASCII maps -> level files with solution and scores",
                           [](OptionList& o, Files& a) { o.Operands("SOURCES", "maps (default: Tools/levels-src)", a.files); },
                           [](Files& a) { return LevelsBuild(a.files); }),
        MakeCommand<GenerateArgs>("levels generate", "a new board from a recipe, as an ASCII map", DeclareGenerate,
                                  [](GenerateArgs& a) { return LevelsGenerate(a.recipe, a.seed, a.out); }),
        MakeCommand<FillArgs>("levels fill", "place a sketch's \"keys:\" on its '?' cells", DeclareFill,
                              [](FillArgs& a) { return LevelsFill(a.sketch[0], a.aim, a.seed, a.out); }),
        MakeCommand<TuneArgs>("levels tune", "refill the planned levels' maps from their sketches", DeclareTune,
                              [](TuneArgs& a) { return LevelsTune(a.levels, a.jobs, a.out); }),
        MakeCommand<TuneArgs>("levels campaign", "make the large boards' maps (level 40 on) from their recipes",
                              [](OptionList& o, TuneArgs& a) {
                                  // Binds just two fields of TuneArgs. There is no --out, so that
                                  // word is refused here as an unknown option, and the runner does
                                  // not pass `out` on.
                                  o.Ints("--level", "N", "only this level (may be given again)", a.levels, 1)
                                      .Int("--jobs", "N", "levels made at once", a.jobs, 1);
                              },
                              [](TuneArgs& a) { return LevelsCampaign(a.levels, a.jobs); }),
        MakeCommand<HintArgs>("levels hint", "the next tap of a proven win after these taps, as JSON",
                              [](OptionList& o, HintArgs& a) {
                                  // Leaving --taps out and giving it an empty text come to the
                                  // same empty list, because ParseTaps skips blank parts.
                                  o.Taps("--taps", "the cells tapped so far, in order (\"\": none)", a.taps)
                                      .Operands("FILE", "the level (JSON or ASCII map)", a.file, 1, 1);
                              },
                              [](HintArgs& a) { return LevelsHint(a.file[0], a.taps); }),
        MakeCommand<CurveArgs>("levels curve", "the predicted first-try win of every shipped level, as CSV, table and plot",
                               [](OptionList& o, CurveArgs& a) {
                                   // The three paths are independent and may each be left out. The
                                   // option is called --plot but fills `png`; its placeholder is
                                   // not "DIR", so an empty name is reported as a missing file
                                   // name.
                                   o.Path("--csv", "FILE", "write the CSV here", a.csv)
                                       .Path("--docs", "FILE", "replace the curve's table in FILE", a.docs)
                                       .Path("--plot", "PNG", "draw the CSV with gnuplot (Tools/levels-curve.gp)", a.png)
                                       .Int("--jobs", "N", "levels played at once", a.jobs, 1);
                               },
                               [](CurveArgs& a) { return LevelsCurve(a.csv, a.docs, a.png, a.jobs); }),
        MakeCommand<DocsArgs>("levels docs", "the curve, the level table and the \"levels\" value",
                              [](OptionList& o, DocsArgs& a) { o.Path("--write", "FILE", "replace the generated part of FILE", a.write); },
                              [](DocsArgs& a) { return LevelsDocs(a.write); }),
    };
}

}  // namespace Strongbox
