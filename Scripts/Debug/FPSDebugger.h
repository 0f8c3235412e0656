#pragma once
// A tester's frame-rate counter: the mean rate of the last 50 frames, to the nearest whole
// number (ties to even), and the scene's name below it ("FPS: 60\nLevel 3"). The first 50
// frames read high: frames not yet seen count as none.
#include <array>
#include <string>

#include "Engine/Scene/Component.h"
#include "Engine/UI/Graphic.h"

class FPSDebugger : public Engine::Component {
public:
    static constexpr int RingLength = 50;

    std::array<float, RingLength> frameDeltaTimeArray{};
    int lastFrameIndex = 0;
    Engine::Ref<Engine::Text> debugText;

    // "FPS: " and the rounded rate of the ring, a new line, and the scene's name.
    std::string Reading(const std::string& sceneName) const;

protected:
    void OnStart() override;
    void OnUpdate() override;
};
