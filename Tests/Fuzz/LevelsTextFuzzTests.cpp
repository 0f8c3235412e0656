// The remote "levels" text ("1_2_3,4_5,6") under broken input: one group per comma-separated
// part, and in it the level of each '_'-separated element that names one (its first run of
// digits, a 16-bit number); the flat list is the groups in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Log/Log.h"
#include "Scripts/Flow/ABManager.h"
#include "Tests/Fuzz/FuzzRun.h"

namespace {

constexpr int MaxLevelNumber = 32767;

std::vector<std::string> Seeds() {
    return {ABManager::ShippedLevels, "1_2_3,4_5,6", "12b3_7,0007_32767_32768", "1a_2b_3c,,_", "5"};
}

// Texts that once broke the parser.
std::vector<std::string> FixedCases() {
    return {
        // A long run of digits: the regular expression that found it recursed once per digit.
        "1_2_" + std::string(200000, '7') + ",4",
    };
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

// The level an element names, by the rule above; -1 for none.
int LevelOf(const std::string& element) {
    const size_t first = element.find_first_of("0123456789");
    if (first == std::string::npos) return -1;
    size_t end = element.find_first_not_of("0123456789", first);
    if (end == std::string::npos) end = element.size();
    std::string digits = element.substr(first, end - first);
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    if (digits.size() > 5) return -1;
    const int number = std::stoi(digits);
    return number <= MaxLevelNumber ? number : -1;
}

TEST(LevelsTextFuzz, EveryPartBecomesAGroupOfTheLevelsItNames) {
    Fuzz::CaseOptions options;
    options.json = false;
    options.tokens = {"_", ",", "0", "9", "00000", "32767", "32768", "99999", "123456", "a", "z", "A", std::string(60000, '7')};
    std::vector<std::string> cases = Fuzz::MakeCases(Seeds(), options);
    for (std::string& fixed : FixedCases()) cases.push_back(std::move(fixed));

    Fuzz::ForEachCase("levels text", cases, [](const std::string& text) -> std::string {
        Engine::Log::Capture quiet;
        ABManager ab;
        ab.ParseLevels(text);
        const std::vector<std::string> groups = Split(text, ',');
        if (ab.groupedLevels.size() != groups.size()) return "not one group per part";
        std::vector<int> flat;
        for (size_t g = 0; g < groups.size(); ++g) {
            std::vector<int> expected;
            for (const std::string& element : Split(groups[g], '_'))
                if (const int level = LevelOf(element); level >= 0) expected.push_back(level);
            if (ab.groupedLevels[g].levels != expected) return "group " + std::to_string(g) + " holds the wrong levels";
            flat.insert(flat.end(), expected.begin(), expected.end());
        }
        if (ab.levelsList != flat) return "the flat list is not the groups in order";
        return "";
    });
}

}  // namespace
