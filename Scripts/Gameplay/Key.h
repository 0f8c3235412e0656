#pragma once
// A key: the token the player sends from the board into the merge row.
//
// It shows its value on its face and wears the palette look of that value. 0.2 s after the
// scene starts it asks the board whether it starts free (GridManager::LastKey); a blocked key
// sinks and its cell refuses taps until the reachability colouring activates it
// (ChangeMaterialNormal). In the merge row the GoalController follows it through `keyReady`
// (landed), `keyMergeOpen` (merging) and `goalFinish` (flying to a goal).
// The key and the board (GridManager) talk both ways: see GridManager.h.
//
// Renderer material slots: 0 body, 1 and 2 ring, 4, 6, ..., 16 outline shells ("_OutlineWidth").
#include <memory>

#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Event.h"
#include "Scripts/Gameplay/SelectColorScriptable.h"

class Grid;
class GridManager;

class Key : public Engine::Component {
public:
    static constexpr float StartUpDelay = 0.2f;
    static constexpr float PassiveHeight = -0.25f;
    static constexpr float HeightTime = 0.1f;
    static constexpr float SpinTime = 0.5f;
    // The refusal shake: a quick fading wobble back to upright. Its degrees and wobbles are
    // enough to be seen on the smallest key of a wide board (a 3-degree, one-wobble shake moved
    // such a key by about a pixel).
    static constexpr float ShakeTime = 0.25f;
    static constexpr float ShakeStrength = 14.0f;
    static constexpr int ShakeVibrato = 16;
    static constexpr float ShakeRandomness = 90.0f;
    static constexpr int BodySlot = 0;
    static constexpr int RingSlots[] = {1, 2};
    static constexpr int OutlineSlots[] = {4, 6, 8, 10, 12, 14, 16};
    static constexpr int MaterialSlotCount = 17;
    static constexpr const char* OutlineWidthProperty = "_OutlineWidth";

    Engine::Ref<Grid> triggerGrid;
    int keyValue = 0;
    Engine::MaterialPtr selectMaterial;
    Engine::MaterialPtr circleMaterial;
    Engine::MaterialPtr passiveMaterial;
    Engine::Ref<Engine::MeshRenderer> _meshRenderer;
    Engine::Ref<Engine::TextMesh> valueText;

private:
    bool materialChanged = false;

public:
    bool keyMergeOpen = false;
    bool keyReady = false;
    Engine::Ref<Engine::ParticleSystem> mergeEffect;
    Engine::Ref<Engine::TrailRenderer> trailRenderer;
    ColorScriptablePtr colorScriptable;
    // The board that runs the key's start-up test; the level builder sets it.
    Engine::Ref<GridManager> gridManager;

private:
    bool outlineClose = false;

public:
    bool goalFinish = false;
    // Told of every refused tap (after the shake starts), for the look's own cue.
    Engine::Event<> onRefused;

    Grid* GetGrid() const { return triggerGrid.Get(); }
    void SetGrid(Grid* targetGrid);
    int GetKeyValue() const { return keyValue; }

    void ChangeMaterial();
    void ChangeTrailerColor();
    void ChangeMaterialPassive();
    void ChangeMaterialNormal(bool moveActive);
    void OutlineClose();
    void VibrationEffect();
    void SetKeyValues(ColorOptions targetColorOption, bool closeEnable);

    bool IsOutlineClosed() const { return outlineClose; }

protected:
    void OnStart() override;

private:
    Engine::Routine StartUp();
    Engine::Routine ChangeKeyAnimations(ColorOptions targetColorOption, bool closeEnable);
    void ApplyMaterials(Engine::MaterialPtr selectMat, Engine::MaterialPtr circleMat);
    Engine::Color KeyColor();
    void SetEffectColors(Engine::Color color);
    void ShowValue();
};
