/*
 * Turns a tester's tap into a coin change; without a ScoreManager the tap does nothing.
 */
#include "Scripts/Debug/DebugCoin.h"

#include "Scripts/Debug/DebugGate.h"
#include "Scripts/Flow/ScoreManager.h"

void DebugCoin::OnStart() { DebugGate::Apply(GetSceneObject()); }

void DebugCoin::ClickEvent() {
    if (ScoreManager::Instance) ScoreManager::Instance->UpdateCoin(giveAmount, Source);
}
