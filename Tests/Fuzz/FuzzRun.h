#pragma once
// Runs a parser's check over every fuzz case and reports the cases that fail, with their bytes.
//
//   Fuzz::ForEachCase("level file", cases, [](const std::string& text) -> std::string {
//       auto level = ParseLevelData(text, "level.json", &error);
//       return level ? ProblemOf(*level) : "";   // "" when the outcome is sound
//   });
//
// An exception escaping the check counts as a failure: the parsers promise none.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "Tests/Fuzz/Mutator.h"

namespace Fuzz {

constexpr int MaxReportedFailures = 5;

template <class Check>
void ForEachCase(const char* parser, const std::vector<std::string>& cases, Check check) {
    int failures = 0;
    for (size_t i = 0; i < cases.size() && failures < MaxReportedFailures; ++i) {
        Trace(parser, i, cases[i]);
        std::string problem;
        try {
            problem = check(cases[i]);
        } catch (const std::exception& e) {
            problem = std::string("an exception escaped: ") + e.what();
        } catch (...) {
            problem = "an exception escaped";
        }
        if (problem.empty()) continue;
        ++failures;
        ADD_FAILURE() << parser << ", case " << i << ": " << problem << "\n  input " << Describe(cases[i]);
    }
}

}  // namespace Fuzz
