#pragma once
// Analytics: each report is appended as one JSON line to the analytics log and flushed:
//   {"event": "level_started", "level": 3, "params": {"current_coin_amount": "12"}}
//
//   Analytics::Open(dataDir + "/analytics.jsonl");
//   Analytics::LevelStarted(3, {{"current_coin_amount", "12"}});
//   Analytics::Event("button_tapped", 7, {{"level_stage_index", 2}, {"source", "privacy_policy_button"}});
//
// Without Open, reports are kept in memory only (Reports()), which is what tests read. Memory
// keeps only the latest MaxKeptReports, so a long session does not grow.
//
// Each record reaches the file whole or not at all: it is one write, and a write cut short (a
// full disk) is taken back. A log that ends in a torn record (a crash of an older build, a
// copy cut off) has the torn tail cut off when it is opened, so the next record starts on a
// line of its own. A log that is not a regular file (a FIFO, a device) is refused: the open never
// blocks.
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Engine::Analytics {

using ParamValue = std::variant<std::string, int>;
using Params = std::vector<std::pair<std::string, ParamValue>>;

struct Report {
    std::string event;
    int level = 0;
    Params params;
};

inline constexpr size_t MaxKeptReports = 1000;

bool Open(const std::string& path);  // false (and a warning) when the file cannot be opened
void Close();
void LevelStarted(int level, Params params);
void LevelCompleted(int level, Params params);
void LevelFailed(int level, Params params);
void Event(const std::string& name, int level, Params params);
const std::vector<Report>& Reports();  // the latest reports since start (or ClearReports), oldest first
void ClearReports();

}  // namespace Engine::Analytics
