/*
 * Carries out the `strongbox levels` commands: each reads maps or level files, hands them to the
 * level tools, prints the result and returns an exit code. Levels move in one direction, from
 * sketches through tuning to maps in Tools/levels-src, through building to JSON in Assets/Levels,
 * and from there to the checks, the curve and the docs tables. Bad input and files that cannot be
 * read or written give the usage code, while a level that misses its goal gives the failed code.
 * The commands with worker threads hand out work through an atomic counter and join every thread
 * before they use the results.
 */
#include "Tools/LevelsCommand.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <mutex>
#include <sstream>
#include <thread>

#include "Engine/Services/Resources.h"
#include "Tools/LevelAscii.h"
#include "Tools/LevelCampaign.h"
#include "Tools/LevelCurve.h"
#include "Tools/LevelFile.h"
#include "Tools/LevelGenerator.h"
#include "Rules/LevelHint.h"
#include "Tools/LevelPlan.h"
#include "Tools/LevelPlayer.h"
#include "Tools/LevelVerifier.h"

namespace Strongbox {

namespace {

namespace fs = std::filesystem;

// The order of the values matters: LevelsBuild keeps the larger of two codes, so a usage error
// outranks a failed level.
constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;
// The project folder: the current one when it holds the level sources, else the one whose
// Assets/ the game found (a developer's build finds the source tree's).
fs::path ProjectRoot() {
    // The paths are relative, so this matches only when the command runs in the project folder
    // itself, not in a folder below it.
    if (fs::exists("Tools/levels-src") || fs::exists("Assets/Levels")) return fs::current_path();
    std::error_code ec;
    const fs::path assets = fs::weakly_canonical(Engine::Resources::Root(), ec);
    // The assets folder alone is not enough: an installed game has one too, and only a source tree
    // has the level sources beside it.
    if (!ec && assets.filename() == "Assets" && fs::exists(assets.parent_path() / "Tools" / "levels-src", ec))
        return assets.parent_path();
    return fs::current_path();
}

fs::path LevelsFolder() { return ProjectRoot() / "Assets" / "Levels"; }
fs::path SourcesFolder() { return ProjectRoot() / "Tools" / "levels-src"; }

// Worker threads of the commands that make levels a few at once: a machine's worth, never more.
constexpr int MaxJobs = 64;

// Where `levels tune` writes the refilled maps: `out` when given, else the level sources of the
// project in the current folder (never the tree the binary happened to be built from). A tree
// the game was installed into (its assets with no level sources beside them) is refused.
std::optional<fs::path> TuneTarget(const std::string& out, std::string* error) {
    std::error_code ec;
    // A folder named by the caller may be new, but the default one must already exist; otherwise a
    // run in the wrong folder would create Tools/levels-src there.
    fs::path target = out.empty() ? fs::current_path() / "Tools" / "levels-src" : fs::path(out);
    if (out.empty() && !fs::is_directory(target, ec)) {
        *error = "the current folder holds no Tools/levels-src; run it in the project folder or give --out DIR";
        return std::nullopt;
    }
    const fs::path assets = fs::weakly_canonical(Engine::Resources::Root(), ec);
    // Assets without level sources beside them are taken as an installed game. When the assets
    // path cannot be resolved, the check is skipped.
    const bool installed = !ec && !fs::exists(assets.parent_path() / "Tools" / "levels-src", ec);
    // Both paths are made absolute and resolved before they are compared, so that `..` or a link
    // in the given folder does not hide where it leads.
    const fs::path where = fs::weakly_canonical(fs::absolute(target, ec), ec);
    if (installed && !ec) {
        // Compares whole path components. With assets in /opt/game/Assets, the target
        // /opt/game/Assets/Levels uses up every component of the assets path and is refused, while
        // /opt/game/Assets2 differs in the last one and passes.
        const auto [end, rest] = std::mismatch(assets.begin(), assets.end(), where.begin(), where.end());
        if (end == assets.end()) {
            *error = fmt::format("{} is inside the installed game ({}); give --out DIR elsewhere", where.string(),
                                 assets.string());
            return std::nullopt;
        }
    }
    // Made only after the refusals above, so a refused target leaves no new folder behind.
    fs::create_directories(target, ec);
    if (ec) {
        *error = fmt::format("cannot make {}: {}", target.string(), ec.message());
        return std::nullopt;
    }
    return target;
}

std::vector<std::string> FilesIn(const fs::path& folder, const std::string& extension) {
    std::vector<std::string> files;
    std::error_code ec;
    // With the error code given, a missing folder yields an empty list instead of an exception;
    // callers report that as no files found.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.rfind("level_", 0) == 0 && entry.path().extension() == extension)
            files.push_back(entry.path().string());
    }
    // A directory is listed in no fixed order. Sorting is by text, so it gives level order only
    // while the numbers in the names have the same count of digits: level_10 would come before
    // level_2.
    std::sort(files.begin(), files.end());
    return files;
}

constexpr const char* UnfilledSketch = "the map still has '?' cells: fill them with `strongbox levels fill`";

// The match is exact, so any other extension, even .TXT, is read as JSON.
bool IsAscii(const std::string& path) { return fs::path(path).extension() == ".txt"; }

// A level from a JSON file or an ASCII map.
std::optional<LevelDesign> ReadAny(const std::string& path, std::string* error, bool* tutorial = nullptr) {
    if (IsAscii(path)) {
        auto source = LevelAscii::Read(path, error);
        if (!source) return std::nullopt;
        // A map with '?' cells is still a sketch and not a level that can be scored, so it is
        // refused here; LevelsFill reads sketches directly instead.
        if (!source->blanks.empty()) {
            if (error) *error = UnfilledSketch;
            return std::nullopt;
        }
        if (tutorial) *tutorial = source->tutorial;
        return source->level;
    }
    auto level = LevelFile::Read(path, error);
    // A JSON level counts as a tutorial when it carries the tutorial cells, whereas a map says so
    // with a flag of its own.
    if (level && tutorial) *tutorial = level->tutorial.has_value();
    return level;
}

std::string TapsText(const std::vector<LevelTap>& taps) {
    std::string text;
    // The separator goes before every tap but the first: (0,1) and (2,3) give "0,1;2,3".
    for (size_t i = 0; i < taps.size(); ++i) text += fmt::format("{}{},{}", i ? ";" : "", taps[i].x, taps[i].z);
    return text;
}

std::string VerdictLine(const std::string& label, const LevelVerdict& verdict) {
    const LevelScore& s = verdict.score;
    // A level without a proof has no figures worth a line, and one that was too large is not
    // called unwinnable.
    if (!s.analysis.complete || !s.analysis.winnable)
        return fmt::format("{:<10} {}", label, s.analysis.complete ? "NOT WINNABLE" : "TOO LARGE TO PROVE");
    const LevelDifficulty& d = s.difficulty;
    // The first-try column shows wins, not losses: a first-try loss of 0.08 is printed as 92 %.
    return fmt::format("{:<10} winnable ({})  taps {:>2}  random loss {:.3f}  bots {}/{}/{} of {}  first try {:>3.0f} %  grade {:.3f}  "
                       "doomed first taps {}/{}  decisions {:>2}  gap {:.1f} s",
                       label, d.exhaustive ? "exhaustive" : "recorded", s.analysis.solution.size(), d.lossRate, d.greedyWins,
                       d.cautiousWins, d.lookAheadWins, d.botRuns, 100 * (1 - d.FirstTryLoss()), d.Grade(), d.doomedFirstTaps,
                       d.firstTaps, d.decisions, s.tapGap);
}

}  // namespace

int LevelsVerify(const std::vector<std::string>& args) {
    std::vector<std::string> files = args;
    // Only a run without arguments covers the whole shipped set, and only then can the curve over
    // all levels be judged.
    const bool shippedSet = files.empty();
    if (shippedSet) files = FilesIn(LevelsFolder(), ".json");
    if (files.empty()) {
        std::fprintf(stderr, "levels verify: no level files in %s\n", LevelsFolder().string().c_str());
        return ExitUsage;
    }
    bool unreadable = false, failed = false;
    // Keyed by level number, so the points reach the curve check in level order whatever order the
    // files came in. Two files with the same number leave only the later one.
    std::map<int, LevelCurvePoint> curve;
    for (const std::string& path : files) {
        const std::string label = fs::path(path).stem().string();
        std::string error;
        const auto level = LevelFile::Read(path, &error);
        if (!level) {
            std::printf("%-10s UNREADABLE: %s\n", label.c_str(), error.c_str());
            // The remaining files are still checked, so one run reports every unreadable file.
            unreadable = true;
            continue;
        }
        const LevelVerdict verdict = LevelVerifier::Verify(*level, LevelFile::NumberOf(path));
        std::printf("%s%s\n", VerdictLine(label, verdict).c_str(), verdict.Ok() ? "" : "  FAILED");
        for (const std::string& fault : verdict.faults) std::printf("    %s\n", fault.c_str());
        failed |= !verdict.Ok();
        // A file without a number in its name has number 0 and no place on the curve.
        if (verdict.number > 0)
            curve[verdict.number] = LevelCurve::PointOf(verdict.number, *level, verdict.score.difficulty);
    }
    // With an unreadable file the set has a hole, and the curve would report faults that come only
    // from that.
    if (shippedSet && !unreadable) {
        std::vector<LevelCurvePoint> points;
        for (const auto& [number, point] : curve) points.push_back(point);
        std::vector<std::string> faults = LevelCurve::Check(points);
        // Added after the curve's own check, so that a set that is too short fails even when every
        // level in it fits.
        if (int(points.size()) < LevelCurve::LevelCount())
            faults.push_back(fmt::format("{} levels shipped; the curve plans {}", points.size(), LevelCurve::LevelCount()));
        for (const std::string& fault : faults) std::printf("curve: %s\n", fault.c_str());
        failed |= !faults.empty();
        if (faults.empty()) std::printf("curve: %zu levels inside their bands and aims, rising and saw-toothed\n", points.size());
    }
    // An unreadable file outranks failed levels in the exit code, since the set was not checked in
    // full.
    if (unreadable) return ExitUsage;
    return failed ? ExitFailed : ExitOk;
}

int LevelsSolve(const std::string& path) {
    std::string error;
    const auto level = ReadAny(path, &error);
    if (!level) {
        std::fprintf(stderr, "levels solve: %s: %s\n", path.c_str(), error.c_str());
        return ExitUsage;
    }
    if (auto problems = level->Problems(); !problems.empty()) {
        for (const std::string& p : problems) std::fprintf(stderr, "levels solve: %s\n", p.c_str());
        return ExitUsage;
    }
    // Scores with the default playouts and seed, not the recorded ones, so the loss rate printed
    // here can differ from the one in the file.
    const LevelScore score = LevelScorer::Score(*level);
    std::printf("%s", LevelAscii::Format(*level).c_str());
    std::printf("states searched: %zu\n", score.analysis.states);
    // Comes before the winnable line, because a search that hit its limit has no answer to print
    // there.
    if (!score.analysis.complete) {
        std::printf("too large to prove: the search stopped at its state limit\n");
        return ExitFailed;
    }
    // A large board is not searched whole: a win found proves it, and a board without one found
    // is not shown to be unwinnable.
    const bool exhaustive = score.analysis.exhaustive;
    std::printf("winnable: %s\n", score.analysis.winnable ? "yes" : exhaustive ? "no" : "no win found (the board is too large to search whole)");
    std::printf("difficulty: %.4f (%d of %d random tap orders lose, seed %llu)\n", score.difficulty.lossRate, score.difficulty.losses,
                score.difficulty.playouts, static_cast<unsigned long long>(score.difficulty.seed));
    std::printf("first taps: %d, of which doom the level: %d\n", score.difficulty.firstTaps, score.difficulty.doomedFirstTaps);
    // The lines after this describe a winning order, so they are left out when there is none.
    if (!score.analysis.winnable) return ExitFailed;
    std::printf("%s: %zu taps, %d of them decisions (another tap would doom the level)\n",
                exhaustive ? "shortest solution" : "a solution (the first the bounded search found)", score.analysis.solution.size(),
                score.difficulty.decisions);
    const LevelDifficulty& d = score.difficulty;
    std::printf("bots won: greedy %d, cautious %d, look-ahead %d of %d games each; grade %.3f\n", d.greedyWins, d.cautiousWins,
                d.lookAheadWins, d.botRuns, d.Grade());
    std::printf("first tries won by the player model: %d of %d\n", d.playerWins, d.playerGames);
    // Printed for information only: a level that does not play as it reads still returns success
    // here, while LevelsVerify counts it as a fault.
    const std::string legibility = LevelVerifier::LegibilityProblem(*level);
    std::printf("plays as it reads: %s\n", legibility.empty() ? "yes, at every settled board" : legibility.c_str());
    std::printf("taps: %s\n", TapsText(score.solution).c_str());
    std::printf("tap gap that lets every move settle: %.1f s\n", score.tapGap);
    return ExitOk;
}

int LevelsAscii(const std::string& path) {
    std::string error;
    const auto level = LevelFile::Read(path, &error);
    if (!level) {
        std::fprintf(stderr, "levels ascii: %s: %s\n", path.c_str(), error.c_str());
        return ExitUsage;
    }
    // A map spans the cells' columns and rows: cells far off the board would make it endless.
    if (auto problems = level->Problems(); !problems.empty()) {
        for (const std::string& p : problems) std::fprintf(stderr, "levels ascii: %s\n", p.c_str());
        return ExitUsage;
    }
    std::printf("%s", LevelAscii::Format(*level).c_str());
    return ExitOk;
}

// ASCII maps to level files, with what the tools record.
int LevelsBuild(const std::vector<std::string>& args) {
    std::vector<std::string> sources = args.empty() ? FilesIn(SourcesFolder(), ".txt") : args;
    if (sources.empty()) {
        std::fprintf(stderr, "levels build: no maps in %s\n", SourcesFolder().string().c_str());
        return ExitUsage;
    }
    std::error_code ec;
    // The error code is not looked at here; if the folder could not be made, the first write below
    // fails and is reported.
    fs::create_directories(LevelsFolder(), ec);
    int status = ExitOk;
    for (const std::string& path : sources) {
        std::string error;
        auto source = LevelAscii::Read(path, &error);
        // Drops the sketch and sets the message together, so that an unfilled map takes the same
        // path as one that cannot be read.
        if (source && !source->blanks.empty()) source.reset(), error = UnfilledSketch;
        if (!source) {
            std::fprintf(stderr, "levels build: %s: %s\n", path.c_str(), error.c_str());
            status = ExitUsage;
            continue;
        }
        // The stage's name and, on its first level, its tip, unless the map gives its own.
        if (source->level.stage.empty() && source->level.tip.empty()) LevelCurve::Dress(source->level, LevelFile::NumberOf(path));
        if (!LevelVerifier::Record(source->level, source->tutorial, &error)) {
            std::fprintf(stderr, "levels build: %s: %s\n", path.c_str(), error.c_str());
            // Keeps an earlier usage error, which a plain assignment would overwrite with the
            // lower code.
            status = std::max(status, ExitFailed);
            continue;
        }
        // The output takes the map's own name: level_007.txt becomes level_007.json.
        const fs::path out = LevelsFolder() / (fs::path(path).stem().string() + ".json");
        // A bad map is skipped, but a failed write ends the whole run.
        if (!LevelFile::Write(out.string(), source->level, &error)) {
            std::fprintf(stderr, "levels build: %s\n", error.c_str());
            return ExitUsage;
        }
        // Record has returned true, so the difficulty is set and can be read without a check.
        const auto& d = *source->level.difficulty;
        std::printf("%s  taps %d  difficulty %.3f\n", out.filename().string().c_str(), d.solutionLength, d.lossRate);
    }
    return status;
}

namespace {

bool WriteText(const std::string& path, const std::string& text) {
    // Binary mode keeps the line ends as written on every platform. Truncating means the old
    // content is gone even if the write then fails.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing first brings out errors that buffering would hide, such as a full disk. A file that
    // could not be opened fails here too.
    return bool(out.flush());
}

// A made map on stdout, or in `out` when one is named.
int PrintOrWrite(const char* command, const std::string& text, const std::string& out) {
    // Only the map goes to standard output, and errors go to standard error, so the output can be
    // redirected into a file.
    if (out.empty()) {
        std::printf("%s", text.c_str());
    } else if (!WriteText(out, text)) {
        std::fprintf(stderr, "%s: cannot write %s\n", command, out.c_str());
        return ExitUsage;
    }
    return ExitOk;
}

}  // namespace

int LevelsGenerate(const LevelRecipe& recipe, uint64_t seed, const std::string& out) {
    // Out-of-range recipes once overran the heap; each is refused naming its option.
    if (const std::string problem = LevelGenerator::RecipeProblem(recipe); !problem.empty()) {
        std::fprintf(stderr, "levels generate: %s\n", problem.c_str());
        return ExitUsage;
    }
    // The seed fixes the search, so the advice on failure is to change the seed or the recipe: the
    // same pair would be searched the same way again.
    const auto level = LevelGenerator::Generate(recipe, seed);
    if (!level) {
        std::fprintf(stderr, "levels generate: no winnable board came within %.3f of %.3f; try another seed or recipe\n",
                     recipe.tolerance, recipe.target);
        return ExitFailed;
    }
    return PrintOrWrite("levels generate", LevelAscii::Format(*level), out);
}

int LevelsFill(const std::string& sketchPath, const LevelFillAim& aim, uint64_t seed, const std::string& out) {
    std::string error;
    // Read directly and not through ReadAny, which refuses maps with '?' cells; those are the
    // cells to be filled here.
    const auto sketch = LevelAscii::Read(sketchPath, &error);
    if (!sketch) {
        std::fprintf(stderr, "levels fill: %s: %s\n", sketchPath.c_str(), error.c_str());
        return ExitUsage;
    }
    if (const std::string problem = LevelGenerator::AimProblem(aim); !problem.empty()) {
        std::fprintf(stderr, "levels fill: %s\n", problem.c_str());
        return ExitUsage;
    }
    // Receives the closest placement when none meets the aim. It is shown on standard error, so
    // standard output never holds a map that missed the aim.
    LevelDesign nearest;
    const auto level = LevelGenerator::Fill(*sketch, aim, seed, &nearest);
    if (!level) {
        std::fprintf(stderr, "levels fill: no placement met the aim; the nearest:\n%s", LevelAscii::Format(nearest).c_str());
        return ExitFailed;
    }
    return PrintOrWrite("levels fill", LevelAscii::Format(*level), out);
}

// Refills the maps of the planned levels from their sketches and seeds, a few levels at once.
int LevelsTune(const std::vector<int>& only, int jobs, const std::string& out) {
    // Zero or a negative number of jobs still gives one worker, without which nothing would be
    // done.
    jobs = std::clamp(jobs, 1, MaxJobs);
    std::string refusal;
    const std::optional<fs::path> target = TuneTarget(out, &refusal);
    if (!target) {
        std::fprintf(stderr, "levels tune: %s\n", refusal.c_str());
        return ExitUsage;
    }
    // An empty `only` selects every planned level. The pointers need the plan's entries to stay in
    // place until the threads are joined.
    std::vector<const LevelPlanEntry*> work;
    for (const LevelPlanEntry& entry : LevelPlan::Entries())
        if (only.empty() || std::find(only.begin(), only.end(), entry.level) != only.end()) work.push_back(&entry);

    // Each fetch-and-increment hands an index to exactly one worker, so no level is filled twice
    // and a quick worker simply takes more of them.
    std::atomic<size_t> next{0};
    std::atomic<int> status{ExitOk};
    std::mutex output;
    auto worker = [&] {
        for (size_t i = next++; i < work.size(); i = next++) {
            const LevelPlanEntry& entry = *work[i];
            const std::string sketchName = LevelPlan::SketchName(entry.level);
            std::string error;
            const auto sketch = LevelAscii::Read((SourcesFolder() / sketchName).string(), &error);
            const auto level = sketch ? LevelGenerator::Fill(*sketch, entry.aim, entry.seed) : std::nullopt;
            // Taken only after the slow filling, so the workers still run side by side. It covers
            // the messages, the file and the status of one level, and is released at the end of
            // each pass, also on continue.
            std::lock_guard lock(output);
            if (!sketch) {
                std::fprintf(stderr, "level %d: %s: %s\n", entry.level, sketchName.c_str(), error.c_str());
                status = ExitUsage;
                continue;
            }
            if (!level) {
                std::fprintf(stderr, "level %d: no placement within %.3f of %.3f\n", entry.level, entry.aim.tolerance, entry.aim.target);
                status = ExitFailed;
                continue;
            }
            // Named after the planned level, not after the sketch, so several levels may share a
            // sketch without overwriting each other.
            const fs::path path = *target / (LevelFile::NameFor(entry.level) + ".txt");
            std::string text = LevelAscii::Format(*level);
            // Puts the note on its own line just above the map. The insert throws when "map:" is
            // not found, so it depends on Format writing that line.
            text.insert(text.find("map:"),
                        fmt::format("note: filled from {} by `strongbox levels tune --level {}`\n", sketchName, entry.level));
            if (!WriteText(path.string(), text)) {
                std::fprintf(stderr, "levels tune: cannot write %s\n", path.string().c_str());
                status = ExitUsage;
                continue;
            }
            std::printf("%s\n", path.filename().string().c_str());
            // Flushed for each level, so progress shows during a long run even when the output
            // goes to a pipe.
            std::fflush(stdout);
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j) threads.emplace_back(worker);
    // The workers hold references to the locals of this function, so all must be joined before it
    // returns. With more threads than levels, the extra ones find the counter past the end and
    // stop.
    for (std::thread& t : threads) t.join();
    return status;
}

// The large boards: each level of the campaign made from its recipe and written as its map.
int LevelsCampaign(const std::vector<int>& only, int jobs) {
    jobs = std::clamp(jobs, 1, MaxJobs);
    std::vector<int> work;
    for (int level = LevelCampaign::FirstLevel; level <= LevelCurve::LevelCount(); ++level)
        if (only.empty() || std::find(only.begin(), only.end(), level) != only.end()) work.push_back(level);
    struct Made {
        std::optional<LevelDesign> level;
        LevelScore score;
        int seed = 0;
    };
    // Sized in full before the threads start. Each worker writes only to the slot of the index it
    // drew, so no lock is needed; growing the vector meanwhile would break that.
    std::vector<Made> made(work.size());
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < work.size(); i = next++) made[i].level = LevelCampaign::Make(work[i], &made[i].seed, &made[i].score);
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();

    // Each whole stage made is ordered into its saw tooth; a single level keeps its place.
    std::vector<size_t> placeOf(work.size());
    std::iota(placeOf.begin(), placeOf.end(), size_t(0));
    for (const LevelStage& stage : LevelCurve::Stages()) {
        std::vector<size_t> members;
        for (size_t i = 0; i < work.size(); ++i)
            if (work[i] >= stage.firstLevel && work[i] <= stage.lastLevel && made[i].level) members.push_back(i);
        // A stage with a level left out or not made keeps its places, since the order is only
        // meant for a whole stage.
        if (int(members.size()) != stage.lastLevel - stage.firstLevel + 1) continue;
        std::vector<double> grades;
        for (size_t i : members) grades.push_back(LevelCurve::ScoreOf(work[i], made[i].score.difficulty));
        const std::vector<size_t> order = LevelCampaign::SawToothOrder(grades);
        // With members 10, 11, 12 and the order 1, 0, 2, place 10 takes the board made in slot 11,
        // place 11 takes the one from slot 10, and 12 stays. The order must name each index once,
        // or a board would be written twice and another lost.
        for (size_t place = 0; place < order.size(); ++place) placeOf[members[place]] = members[order[place]];
    }
    int status = ExitOk;
    for (size_t i = 0; i < work.size(); ++i) {
        const Made& m = made[placeOf[i]];
        // A board that was not made leaves its stage incomplete and so unsorted, which means
        // placeOf[i] is i here and the message names the right level.
        if (!m.level) {
            std::fprintf(stderr, "level %d: no board met its aim in %d seeds\n", work[placeOf[i]], LevelCampaign::Tries);
            status = ExitFailed;
            continue;
        }
        const fs::path path = SourcesFolder() / (LevelFile::NameFor(work[i]) + ".txt");
        std::string text = LevelAscii::Format(*m.level);
        // The file is named after the place, but the note gives the level whose recipe and seed
        // made the board, because those are what reproduce it after sorting.
        text.insert(text.find("map:"), fmt::format("note: made by `strongbox levels campaign` from the recipe of level {} (seed {})\n",
                                                   work[placeOf[i]], m.seed));
        if (!WriteText(path.string(), text)) {
            std::fprintf(stderr, "levels campaign: cannot write %s\n", path.string().c_str());
            return ExitUsage;
        }
        std::printf("%s  keys %d  first-try loss %.3f  grade %.3f\n", path.filename().string().c_str(), m.level->KeyCount(),
                    m.score.difficulty.FirstTryLoss(), m.score.difficulty.Grade());
    }
    return status;
}

int LevelsHint(const std::string& path, const std::vector<LevelTap>& taps) {
    std::string error;
    const auto level = ReadAny(path, &error);
    if (!level) {
        std::fprintf(stderr, "levels hint: %s: %s\n", path.c_str(), error.c_str());
        return ExitUsage;
    }
    // The model below is built from this data, so a level with problems is turned away first.
    if (auto problems = level->Problems(); !problems.empty()) {
        for (const std::string& p : problems) std::fprintf(stderr, "levels hint: %s\n", p.c_str());
        return ExitUsage;
    }
    const LevelModel model(*level);
    // Each tap must be one the game would take at that moment, so the board it leaves is real.
    LevelState state = model.Start();
    for (size_t i = 0; i < taps.size(); ++i) {
        const int key = model.KeyAt(taps[i].x, taps[i].z);
        if (!model.CanTap(state, key)) {
            // The first reason that holds is given, and the order matters: a negative key must be
            // caught before it is used as a shift count. The shift binds tighter than the `&`, so
            // this reads bit `key` of the board: with 1011 in binary and key 2 the bit is 0, and
            // the key was taken already. What remains after all the other tests is a blocked key.
            const char* why = key < 0 ? "holds no key at the start"
                              : state.outcome != LevelOutcome::Playing ? "comes after the level was over"
                              : !(state.onBoard >> key & 1) ? "was taken already"
                              : state.RowSize() >= level->mergeSlots ? "meets a full row"
                                                                     : "holds a key that is still blocked";
            std::fprintf(stderr, "levels hint: tap %zu (%d,%d) %s\n", i + 1, taps[i].x, taps[i].z, why);
            return ExitUsage;
        }
        state = model.After(state, key);
    }
    // A recorded solution that is missing or does not fit the keys becomes an empty list, so the
    // hint is still asked for without it.
    const LevelHint hint = HintFrom(model, state, LevelScorer::KeysOf(model, level->solution).value_or(std::vector<int>{}));
    std::string answer;
    // Each case builds only the middle part of one JSON object, which the last print wraps with
    // the tap count and the states. The doubled braces are how fmt writes a single one.
    switch (hint.answer) {
        case LevelHint::Answer::Tap: {
            const LevelModel::KeySpot& spot = model.Keys()[size_t(hint.key)];
            answer = fmt::format("\"hint\": {{\"x\": {}, \"z\": {}, \"value\": {}}}, \"win\": \"proven\"", spot.x, spot.z, spot.value);
            break;
        }
        // This answer is a proof that no win is left, unlike the next one, where the search ran
        // out of its budget and the outcome stays unknown.
        case LevelHint::Answer::NoWin: answer = "\"hint\": null, \"win\": \"none\", \"reason\": \"no win remains\""; break;
        case LevelHint::Answer::GaveUp:
            answer = fmt::format("\"hint\": null, \"win\": \"unknown\", \"reason\": \"no win found within {} states\"",
                                 LevelHint::DefaultBudget);
            break;
        case LevelHint::Answer::Refused:  // the taps were checked above
        case LevelHint::Answer::Over:
            answer = fmt::format("\"hint\": null, \"win\": \"none\", \"reason\": \"the level is over: {}\"",
                                 state.outcome == LevelOutcome::Won ? "won" : "lost");
            break;
    }
    std::printf("{\"taps\": %zu, %s, \"states\": %zu}\n", taps.size(), answer.c_str(), hint.states);
    // Only giving up counts as a failure; "no win remains" and "the level is over" are full
    // answers and return success.
    return hint.answer == LevelHint::Answer::GaveUp ? ExitFailed : ExitOk;
}

namespace {

// Every shipped level in level order; false (said on stderr) when one cannot be read.
bool ReadShipped(const char* command, std::vector<LevelDesign>& levels) {
    // The callers number levels by their position in this list, so the files have to sort in level
    // order with none left out.
    for (const std::string& path : FilesIn(LevelsFolder(), ".json")) {
        std::string error;
        auto level = LevelFile::Read(path, &error);
        if (!level) {
            std::fprintf(stderr, "%s: %s: %s\n", command, path.c_str(), error.c_str());
            return false;
        }
        levels.push_back(*level);
    }
    return true;
}

// Both markers must stand in the docs page for the table to be replaced. CurveTable writes them
// back around the new text, so the next run finds them again.
constexpr const char* CurveBegin = "<!-- generated by `strongbox levels curve`: begin -->";
constexpr const char* CurveEnd = "<!-- generated by `strongbox levels curve`: end -->";

// The predicted first tries beside the random loss, ten levels a line.
std::string CurveTable(const std::vector<LevelDesign>& levels, const std::vector<double>& firstTry) {
    std::string text = std::string(CurveBegin) + "\n\n";
    text += fmt::format("Predicted first-try wins ({} games of the player model a level) and, after the slash, the share of "
                        "random tap orders that lose.\n\n",
                        LevelPlayer::DefaultGames);
    text += "| levels | +0 | +1 | +2 | +3 | +4 | +5 | +6 | +7 | +8 | +9 |\n|---|---|---|---|---|---|---|---|---|---|---|\n";
    // Ten levels a row, with empty cells to fill the last one: 25 levels give the rows 1–10, 11–20
    // and 21–25, the last with five blanks. Level 14 stands in row 11–20 under +3.
    for (size_t row = 0; row < levels.size(); row += 10) {
        text += fmt::format("| {}–{} |", row + 1, std::min(levels.size(), row + 10));
        for (size_t i = row; i < row + 10; ++i)
            text += i < levels.size() ? fmt::format(" {:.0f} % / {:.2f} |", 100 * firstTry[i], levels[i].difficulty.value_or(LevelDifficulty{}).lossRate)
                                      : std::string(" |");
        text += "\n";
    }
    return text + "\n" + CurveEnd + "\n";
}

}  // namespace

int LevelsCurve(const std::string& csv, const std::string& docs, const std::string& png, int jobs) {
    std::vector<LevelDesign> levels;
    if (!ReadShipped("levels curve", levels)) return ExitUsage;
    // One slot for each level, sized before the threads start, so each worker writes only to the
    // elements it drew.
    std::vector<double> firstTry(levels.size());
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // Every level is played with the same default seed, so the figures do not depend on the
        // number of jobs or on which worker took the level.
        for (size_t i = next++; i < levels.size(); i = next++) firstTry[i] = LevelPlayer::FirstTryWinRate(LevelModel(levels[i]));
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < std::clamp(jobs, 1, 64); ++j) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();

    std::string table = "level,stage,first_try_win,random_loss\n";
    for (size_t i = 0; i < levels.size(); ++i)
        table += fmt::format("{},{},{:.3f},{:.4f}\n", i + 1, levels[i].stage, firstTry[i], levels[i].difficulty.value_or(LevelDifficulty{}).lossRate);
    // The table goes to standard output only when neither a CSV nor a docs file was named.
    if (csv.empty() && docs.empty()) std::printf("%s", table.c_str());
    if (!csv.empty() && !WriteText(csv, table)) {
        std::fprintf(stderr, "levels curve: cannot write %s\n", csv.c_str());
        return ExitUsage;
    }
    if (!docs.empty()) {
        std::ifstream in(docs, std::ios::binary);
        std::stringstream current;
        // A file that cannot be opened leaves the text empty, and the search for the markers below
        // then reports it.
        current << in.rdbuf();
        std::string text = current.str();
        const size_t begin = text.find(CurveBegin), end = text.find(CurveEnd);
        if (begin == std::string::npos || end == std::string::npos || end < begin) {
            std::fprintf(stderr, "levels curve: %s: the markers of the curve's table are missing\n", docs.c_str());
            return ExitUsage;
        }
        // Also takes the line end after the marker, because CurveTable ends with one of its own;
        // otherwise every run would add a blank line to the page.
        size_t after = end + std::string(CurveEnd).size();
        if (after < text.size() && text[after] == '\n') ++after;
        text = text.substr(0, begin) + CurveTable(levels, firstTry) + text.substr(after);
        if (!WriteText(docs, text)) {
            std::fprintf(stderr, "levels curve: cannot write %s\n", docs.c_str());
            return ExitUsage;
        }
    }
    if (!png.empty()) {
        // The plot is drawn from the CSV written above, so without that file there is nothing for
        // gnuplot to read.
        if (csv.empty()) {
            std::fprintf(stderr, "levels curve: --plot draws from the CSV: name it with --csv\n");
            return ExitUsage;
        }
        // The names are set between single quotes in gnuplot's own language, where a quote mark
        // inside a name would end the string early. The shell quoting below does not help with
        // that.
        if (csv.find('\'') != std::string::npos || png.find('\'') != std::string::npos) {
            std::fprintf(stderr, "levels curve: --csv and --plot take file names without a quote mark\n");
            return ExitUsage;
        }
        // The file names go to gnuplot as its own variables, each quoted whole for the shell.
        const fs::path script = ProjectRoot() / "Tools" / "levels-curve.gp";
        // Closes the quotes, adds an escaped quote mark and opens them again, so the shell sees
        // one argument: it's becomes 'it'\''s'. The inner quotes around the two names need this.
        auto quoted = [](const std::string& text) {
            std::string q = "'";
            for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
            return q + "'";
        };
        const std::string command = "gnuplot -e " + quoted("csv='" + csv + "'; png='" + png + "'") + " " + quoted(script.string());
        // Any result but zero counts as a failure, whether gnuplot is missing or stopped with an
        // error. The CSV and the docs written before remain.
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "levels curve: gnuplot could not draw %s (is gnuplot installed?)\n", png.c_str());
            return ExitFailed;
        }
    }
    return ExitOk;
}

int LevelsDocs(const std::string& write) {
    std::vector<LevelDesign> levels;
    if (!ReadShipped("levels docs", levels)) return ExitUsage;
    const std::string generated = LevelPlan::DocsTables(levels);
    if (write.empty()) {
        std::printf("%s", generated.c_str());
        return ExitOk;
    }
    std::ifstream in(write, std::ios::binary);
    std::stringstream current;
    current << in.rdbuf();
    std::string error;
    // The page is put together in memory and written only when the replacement worked, so a page
    // that does not fit is left as it was.
    const auto updated = LevelPlan::ReplaceGenerated(current.str(), generated, &error);
    if (!updated) {
        std::fprintf(stderr, "levels docs: %s: %s\n", write.c_str(), error.c_str());
        return ExitUsage;
    }
    if (!WriteText(write, *updated)) {
        std::fprintf(stderr, "levels docs: cannot write %s\n", write.c_str());
        return ExitUsage;
    }
    return ExitOk;
}

}  // namespace Strongbox
