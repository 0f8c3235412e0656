#include "Scripts/Flow/DailyButton.h"

#include "Engine/Scene/App.h"
#include "Scripts/Flow/DailyPuzzle.h"

bool DailyButton::Offered() {
    Engine::App& app = Engine::App::Current();
    return DailyPuzzle::today > 0 && !DailyPuzzle::Instance && app.SceneIndex(DailyPuzzle::SceneName) >= 0;
}

void DailyButton::DoAction() {
    if (isClicked_ || !Offered()) return;
    isClicked_ = true;
    Engine::App::Current().LoadScene(DailyPuzzle::SceneName);
}
