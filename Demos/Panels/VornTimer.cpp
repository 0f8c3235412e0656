#include "Demos/Panels/VornTimer.h"

#include "Engine/Time/Time.h"

namespace {
// Game time is summed frame by frame; the slack keeps a mark that falls on a frame from
// slipping to the next one by rounding (the routines' waits use the same).
constexpr double Slack = 1e-6;
}  // namespace

bool VornTimer::Repeat(float time) {
    const double now = Engine::Time::Now();
    if (!repeatBool) {
        offsetTime = now + time;
        repeatBool = true;
        return true;
    }
    if (now + Slack < offsetTime) return false;
    offsetTime = now + time;
    return true;
}
