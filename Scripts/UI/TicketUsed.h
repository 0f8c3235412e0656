#pragma once
// A used-ticket label that rises and fades, then goes back to its pool: on the interface canvas
// ("ticketUsed") or in the 3D scene ("ticketUsedInGame"). Each run starts at `startColor`, so a
// label reused from its pool shows again; it rises from wherever its user placed it.
//
//   SceneObject* label = PoolManager::Instance->GetPoolObject("ticketUsed", at, Quat(1, 0, 0, 0), false, 0);
//   label->GetComponent<TicketUsed>()->StartDisappear();
#include <string>

#include "Engine/Math/Color.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/Graphic.h"

class TicketUsed : public Engine::Component {
public:
    static constexpr float RiseTime = 1.0f;
    static constexpr float Rise = 100.0f;          // reference units, on the canvas
    static constexpr float RiseInGame = 0.5f;      // world units up, and as much towards the camera
    static constexpr float FadeDelay = 0.5f;
    static constexpr float FadeTime = 0.5f;
    static constexpr const char* Pool = "ticketUsed";
    static constexpr const char* PoolInGame = "ticketUsedInGame";

    Engine::Ref<Engine::Text> moneyText;
    Engine::Ref<Engine::TextMesh> moneyTextInGame;
    Engine::Color startColor = Engine::Color::White();

    void StartDisappear();
    void StartDisappearInGame();

private:
    Engine::Routine MoveAndDisappear(std::string pool);
    Engine::Routine MoveAndDisappearInGame(std::string pool);
    void Release(const std::string& pool);
};
