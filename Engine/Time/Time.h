#pragma once
// Time as game code sees it: the clock of the current App.
//
//   transform.localPosition.y += speed * Time::Delta();
//   if (Time::Now() >= due) ...
//   Time::SetScale(0);   // pauses scaled time; real time goes on
#include <cstdint>

namespace Engine::Time {

double Now();         // seconds of scaled time since the app started (at this frame's start)
float Delta();        // scaled seconds of this frame
double RealNow();     // seconds of real time since the app started
float RealDelta();    // real seconds of this frame
float Scale();
void SetScale(float scale);
uint64_t FrameCount();
double SceneTime();   // scaled seconds since the active scene was loaded
int TargetFrameRate();
void SetTargetFrameRate(int fps);

}  // namespace Engine::Time
