/*
 * Suspends for the splash delay, then loads LoadingSceneName by name.
 */
#include "Scripts/Flow/SplashController.h"

#include "Engine/Scene/App.h"

Engine::Routine SplashController::OpenGameScene() {
    co_await Engine::WaitSeconds{SplashTime};
    Engine::App::Current().LoadScene(LoadingSceneName);
}
