#pragma once
// Start-up and exit measured from outside: when STRONGBOX_TIMELINE_START holds the monotonic
// clock (nanoseconds) of the moment the program was started, Mark() logs how long after it a
// step was reached ("timeline: first frame presented at 96.1 ms"). Without it, nothing.
//
//   STRONGBOX_TIMELINE_START=$(date +%s%N) strongbox ...   # Bench/measure.py startup does this
//   Timeline::Mark("first frame presented");
namespace Engine::Platform::Timeline {

void Mark(const char* what);
// Whether marks are logged at all (STRONGBOX_TIMELINE_START is set).
bool On();

}  // namespace Engine::Platform::Timeline
