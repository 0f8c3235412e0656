/*
 * Runs the debug gate once, at creation rather than at start.
 */
#include "Scripts/Debug/DebugConsole.h"

#include "Scripts/Debug/DebugGate.h"

Engine::Ref<DebugConsole> DebugConsole::Instance;

void DebugConsole::OnCreate() { DebugGate::Apply(GetSceneObject()); }
