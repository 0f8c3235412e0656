#pragma once
// A component that writes its lifecycle steps to a shared log, for the engine tests.
#include <string>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"

namespace EngineTests {

using Steps = std::vector<std::string>;

class Recorder : public Engine::Component {
public:
    Steps* steps = nullptr;
    std::string label = "r";
    int value = 0;  // set by builders before the creation step
    int valueAtCreate = -1;

    void Say(const std::string& what) {
        if (steps) steps->push_back(label + ":" + what);
    }

protected:
    void OnCreate() override {
        valueAtCreate = value;
        Say("create");
    }
    void OnEnable() override { Say("enable"); }
    void OnStart() override { Say("start"); }
    void OnUpdate() override { Say("update"); }
    void OnLateUpdate() override { Say("late"); }
    void OnDisable() override { Say("disable"); }
    void OnDestroy() override { Say("destroy"); }
};

}  // namespace EngineTests
