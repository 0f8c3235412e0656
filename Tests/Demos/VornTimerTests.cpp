#include <gtest/gtest.h>

#include <vector>

#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Time/Time.h"
#include "Demos/Panels/VornTimer.h"

namespace {

// Polls a timer once per frame and notes the game times at which it fired.
class TimerProbe : public Engine::Component {
public:
    float interval = 1.0f;
    VornTimer timer;
    std::vector<double> fired;

protected:
    void OnUpdate() override {
        if (timer.Repeat(interval)) fired.push_back(Engine::Time::Now());
    }
};

}  // namespace

TEST(VornTimer, FiresOnTheFirstPollThenOnTheFirstFrameAtOrAfterEachMark) {
    struct Case {
        float interval;
        double step;
        std::vector<double> marks;  // within the first 3.05 s
    };
    const Case cases[] = {
        {1.0f, 1.0 / 60.0, {1.0 / 60.0, 1 + 1.0 / 60.0, 2 + 1.0 / 60.0, 3 + 1.0 / 60.0}},
        // Frames of 0.4 s: a 1 s mark waits for the frame at 1.2 s, and the next counts from there.
        {1.0f, 0.4, {0.4, 1.6, 2.8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        Engine::AppOptions options;
        options.fixedStep = c.step;
        Engine::App app(options);
        auto* probe = Engine::SceneObject::Create("timer")->AddComponent<TimerProbe>();
        probe->interval = c.interval;
        app.RunFor(3.05);
        ASSERT_EQ(probe->fired.size(), c.marks.size());
        for (size_t i = 0; i < c.marks.size(); ++i) EXPECT_NEAR(probe->fired[i], c.marks[i], 1e-9);
    }
}

TEST(VornTimer, FirstPollRecordsTheNextMark) {
    Engine::App app;
    app.StepFrames(30);
    VornTimer timer;
    EXPECT_FALSE(timer.repeatBool);
    EXPECT_TRUE(timer.Repeat(2.0f));
    EXPECT_TRUE(timer.repeatBool);
    EXPECT_NEAR(timer.offsetTime, 2.5, 1e-9);
    EXPECT_FALSE(timer.Repeat(2.0f));
}
