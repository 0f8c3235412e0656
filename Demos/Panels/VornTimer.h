#pragma once
// A repeat timer polled once per frame: true on the first poll, then at most once every `time`
// seconds of scaled game time.
//
//   VornTimer spawnTimer;
//   void OnUpdate() override { if (spawnTimer.Repeat(1.0f)) Spawn(); }
class VornTimer {
public:
    float repeatTime = 0.0f;  // kept for bindings; Repeat takes its interval as an argument
    double offsetTime = 0.0;  // game time of the next true
    bool repeatBool = false;  // polled at least once

    bool Repeat(float time);
};
