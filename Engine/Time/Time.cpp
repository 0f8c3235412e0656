/*
 * Forwards each call to the current App, looked up anew every time, so nothing is cached here.
 * Running times stay double, while deltas and the scale narrow to float. SceneTime comes from the
 * App itself, the rest from its clock.
 */
#include "Engine/Time/Time.h"

#include "Engine/Scene/App.h"

namespace Engine::Time {

double Now() { return App::Current().GetClock().Now(); }
float Delta() { return static_cast<float>(App::Current().GetClock().Delta()); }
double RealNow() { return App::Current().GetClock().RealNow(); }
float RealDelta() { return static_cast<float>(App::Current().GetClock().RealDelta()); }
float Scale() { return static_cast<float>(App::Current().GetClock().Scale()); }
// The clock turns a negative scale into 0.
void SetScale(float scale) { App::Current().GetClock().SetScale(scale); }
uint64_t FrameCount() { return App::Current().GetClock().FrameCount(); }
double SceneTime() { return App::Current().SceneTime(); }
int TargetFrameRate() { return App::Current().GetClock().TargetFrameRate(); }
void SetTargetFrameRate(int fps) { App::Current().GetClock().SetTargetFrameRate(fps); }

}  // namespace Engine::Time
