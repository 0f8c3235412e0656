#include "Scripts/Board/Grid.h"

#include "Engine/Tween/Tween.h"
#include "Scripts/Board/GridManager.h"
#include "Scripts/Gameplay/GoalController.h"
#include "Scripts/Gameplay/Key.h"
#include "Scripts/Gameplay/LevelStatus.h"
#include "Scripts/Input/SelectionManager.h"
#include "Scripts/Services/AudioManager.h"
#include "Scripts/Services/VibrationManager.h"

using Engine::Color;
using Engine::Ease;
using Engine::Ref;
using Engine::Routine;
namespace Tweens = Engine::Tweens;

void Grid::OnStart() { StartRoutine(Registration()); }

Routine Grid::Registration() {
    co_await Engine::WaitSeconds{RegistrationDelay};
    AddGridManager();
    // Merge slots skip the registration but still record this colour, because their white flash
    // settles on it.
    firstColor = CurrentColor();
}

void Grid::AddGridManager() {
    if (forwardGrid) return;
    if (gridManager) gridManager->AddGrid(this);
}

void Grid::ObjectClick() {
    if (!triggerKey || forwardGrid) return;
    if (!clickActive) {
        // A key that cannot leave yet answers with a shake, except in the tutorial.
        if (!tutorialActive) {
            VibrationManager::Pulse(HapticTypes::MediumImpact);
            triggerKey->VibrationEffect();
        }
        if (levelStatus) levelStatus->tapRefused.Invoke();
        return;
    }
    if (levelStatus && levelStatus->TutorialLeads()) {
        if (!tutorialActive) {
            levelStatus->tapRefused.Invoke();
            return;
        }
        TakeKey(true);
    } else {
        TakeKey(false);
    }
}

// The colouring and the hand-over both run while this cell still holds its key: the flood
// starts here and the walk reads its start cell through Key::triggerGrid.
void Grid::TakeKey(bool throughTutorial) {
    AudioManager::Play(&AudioManager::clickSound);
    VibrationManager::Pulse(HapticTypes::MediumImpact);
    if (throughTutorial) levelStatus->tutorialTapTaken.Invoke();
    if (gridManager) gridManager->ChangeKeyMaterial(this);
    if (goalController) goalController->AddKey(triggerKey.Get());
    if (!throughTutorial && selectionManager) selectionManager->count++;
    triggerKey = nullptr;
}

Color Grid::CurrentColor() {
    auto material = meshRenderer ? meshRenderer->GetMaterial() : nullptr;
    return material ? material->color : Color::White();
}

// The flash always fades back to the cell's own colour: a second flash that starts while the
// first is still red must not take that red for the colour to return to.
void Grid::ChangeMaterialRed() {
    auto material = meshRenderer ? meshRenderer->GetMaterial() : nullptr;
    if (!material) return;
    Tweens::Kill(material.get());
    material->color = flashRed;
    Tweens::Color(material, firstColor, RedFlashTime);
}

void Grid::ChangeMaterialAndUpDown() {
    if (auto material = meshRenderer ? meshRenderer->GetMaterial() : nullptr) {
        const Color before = material->color;
        material->color = Color::White();
        // The cell may be gone when the first fade ends, so the callback tests a reference to it.
        // The second fade aims at firstColor rather than before, so a flash that began in the
        // middle of another still ends on the resting colour.
        Ref<Grid> self = this;
        Tweens::Color(material, before, WhiteFlashTime).OnComplete([self, material] {
            if (self) Tweens::Color(material, self->firstColor, WhiteFlashSettleTime);
        });
    }
    if (childSceneObject) {
        Engine::Transform& child = childSceneObject->GetTransform();
        // Down to -0.17 and back to 0, 0.2 s in all.
        Tweens::LocalMoveY(child, DipDepth, DipTime).SetEase(Ease::Linear).OnComplete([&child] {
            Tweens::LocalMoveY(child, 0.0f, DipTime).SetEase(Ease::Linear);
        });
    }
}
