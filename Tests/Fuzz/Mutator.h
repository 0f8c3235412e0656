#pragma once
// A deterministic mutation fuzzer for the parsers of outside input: from a few valid seed inputs
// it makes thousands of broken ones (flipped bits, cut-off files, stray bytes, removed and
// repeated JSON keys, values of the wrong type, huge numbers, deep nesting, bad UTF-8, NULs).
// The same options give the same cases on every run, so a failure replays exactly.
//
//   Fuzz::CaseOptions options;
//   options.tokens = {"map:", "goals:"};                 // words this parser cares about
//   for (const std::string& text : Fuzz::MakeCases(seeds, options)) Check(Parse(text));
//
// Set STRONGBOX_FUZZ_TRACE=1 to print every case before it runs (to find one that crashes), and
// STRONGBOX_FUZZ_SCALE=N for N times the mutants (a longer hunt than the test run makes).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Fuzz {

// SplitMix64: tiny, fast and the same everywhere (the standard distributions are not).
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    size_t Below(size_t n);  // 0..n-1; n > 0
    bool OneIn(size_t n) { return Below(n) == 0; }
    template <class T>
    const T& Pick(const std::vector<T>& list) { return list[Below(list.size())]; }

private:
    uint64_t state_;
};

struct CaseOptions {
    int mutations = 3000;         // mutated cases, spread over the seeds (a quarter unoptimised)
    size_t truncateUpTo = 1024;   // seeds up to this size are also cut at every length
    bool json = true;             // the seeds are JSON: also mutate their structure
    bool binary = false;          // the seeds are binary: also overwrite 16- and 32-bit fields
    uint64_t seed = 1;
    std::vector<std::string> tokens;  // extra words inserted by the byte mutations
};

class Mutator {
public:
    Mutator(Random& random, const CaseOptions& options) : random_(random), options_(options) {}

    // One to four byte-level changes.
    void MutateBytes(std::string& text);
    // A JSON text of `value` changed in one to three places (keys removed, repeated or renamed,
    // values of another type, huge numbers, deep nesting, repeated list entries, ...).
    std::string MutateJson(nlohmann::json value);

private:
    void MutateBytesOnce(std::string& text);
    void MutateTreeOnce(nlohmann::json& root);
    std::string RawValue();  // a JSON value as text, valid or not, that nlohmann could not hold

    Random& random_;
    const CaseOptions& options_;
};

// The seeds themselves, every truncation of the short ones, then `options.mutations` mutants.
std::vector<std::string> MakeCases(const std::vector<std::string>& seeds, const CaseOptions& options);

// Text of `depth` nested lists around a number: [[[1]]].
std::string NestedLists(size_t depth);
// A short printable form of a case for failure messages (escapes, cut in the middle).
std::string Describe(std::string_view bytes);
// True when STRONGBOX_FUZZ_TRACE is set: print each case to stderr before running it.
bool Tracing();
void Trace(const char* parser, size_t index, std::string_view bytes);
// The text of a file under the source tree ("Assets/Levels/level_001.json").
std::string SourceFile(const std::string& relative);

}  // namespace Fuzz
