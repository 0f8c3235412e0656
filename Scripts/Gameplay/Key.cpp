/*
 * Gives a key the look of its value and changes that look when the value changes. StartUp sinks a
 * blocked key and stores its materials; ChangeMaterialNormal later puts them on the renderer and
 * opens the cell to taps. A merge enters through SetKeyValues, which changes the value and runs
 * the burst and spin before applying the new look through the same method. The trail and burst
 * take their colour from the renderer's body material.
 */
#include "Scripts/Gameplay/Key.h"

#include <string>

#include "Engine/Scene/SceneObject.h"
#include "Engine/Tween/Tween.h"
#include "Scripts/Board/Grid.h"
#include "Scripts/Board/GridManager.h"
#include "Scripts/Services/AudioManager.h"

using Engine::Color;
using Engine::Ease;
using Engine::MaterialPtr;
using Engine::Routine;
using Engine::Vec3;
namespace Tweens = Engine::Tweens;

void Key::OnStart() { StartRoutine(StartUp()); }

void Key::SetGrid(Grid* targetGrid) { triggerGrid = targetGrid; }

Routine Key::StartUp() {
    co_await Engine::WaitSeconds{StartUpDelay};
    // Without a cell or a board the test is skipped and the key stays at its height.
    if (triggerGrid && gridManager && !gridManager->LastKey(triggerGrid.Get())) {
        Tweens::MoveY(GetTransform(), PassiveHeight, HeightTime);
        ChangeMaterialPassive();
    }
    ChangeMaterial();
    ChangeTrailerColor();
}

void Key::ShowValue() {
    if (valueText) valueText->text = std::to_string(keyValue);
}

// Refreshes the text and the stored materials only; the renderer changes in ApplyMaterials. A
// value outside the palette is still shown as text, but the stored materials stay as they were.
void Key::ChangeMaterial() {
    ShowValue();
    if (!colorScriptable) return;
    if (const ColorOptions* entry = colorScriptable->Entry(keyValue)) {
        selectMaterial = entry->normalMaterial;
        circleMaterial = entry->circleMaterial;
        passiveMaterial = entry->passiveNormalMaterial;
    }
}

Color Key::KeyColor() {
    if (!_meshRenderer || _meshRenderer->MaterialCount() == 0) return Color::White();
    // Read from the renderer, not from selectMaterial, so the result is the old colour until
    // ApplyMaterials has set the new body.
    const MaterialPtr& body = _meshRenderer->SharedMaterials()[BodySlot];
    return body ? body->color : Color::White();
}

void Key::SetEffectColors(Color color) {
    if (mergeEffect) mergeEffect->startColor = color;
    if (trailRenderer) {
        trailRenderer->startColor = color;
        trailRenderer->endColor = color;
    }
}

void Key::ChangeTrailerColor() { SetEffectColors(KeyColor()); }

void Key::ChangeMaterialPassive() {
    if (triggerGrid) triggerGrid->clickActive = false;
    Tweens::MoveY(GetTransform(), PassiveHeight, HeightTime);
}

void Key::ChangeMaterialNormal(bool moveActive) {
    // Repeated calls do nothing, so the rise and the material change happen once, until
    // ChangeKeyAnimations clears the flag.
    if (materialChanged) return;
    materialChanged = true;
    if (triggerGrid) triggerGrid->clickActive = true;
    if (moveActive) Tweens::MoveY(GetTransform(), 0.0f, HeightTime);
    if (!colorScriptable) return;
    if (const ColorOptions* entry = colorScriptable->Entry(keyValue)) {
        selectMaterial = entry->normalMaterial;
        circleMaterial = entry->circleMaterial;
        ApplyMaterials(selectMaterial, circleMaterial);
    }
}

void Key::ApplyMaterials(MaterialPtr selectMat, MaterialPtr circleMat) {
    if (_meshRenderer) {
        auto materials = _meshRenderer->Materials();
        // Each slot is checked against the list's size: with two materials the body and the first
        // ring are set and slot 2 is skipped.
        if (materials.size() > static_cast<size_t>(BodySlot)) materials[BodySlot] = selectMat;
        for (int slot : RingSlots)
            if (materials.size() > static_cast<size_t>(slot)) materials[slot] = circleMat;
        _meshRenderer->SetMaterials(std::move(materials));
    }
    if (mergeEffect && selectMat) mergeEffect->startColor = selectMat->color;
    // Must come after SetMaterials, since the trail colour is read back from the renderer.
    ChangeTrailerColor();
    if (outlineClose) OutlineClose();
}

void Key::OutlineClose() {
    if (!_meshRenderer) return;
    auto materials = _meshRenderer->Materials();
    for (int slot : OutlineSlots)
        if (slot < static_cast<int>(materials.size()) && materials[slot])
            materials[slot]->SetFloat(OutlineWidthProperty, 0.0f);
    _meshRenderer->SetMaterials(std::move(materials));
}

// The rotation is reset first so repeated refusals never add up to a tilt.
void Key::VibrationEffect() {
    GetTransform().SetEulerAngles({0, 0, 0});
    Tweens::ShakeRotation(GetTransform(), ShakeTime, Vec3(ShakeStrength), ShakeVibrato, ShakeRandomness, true).From();
    onRefused.Invoke();
}

void Key::SetKeyValues(ColorOptions targetColorOption, bool closeEnable) {
    // The value changes at once, before the routine starts, because the row pass groups keys by it
    // and ChangeMaterialNormal looks up the palette with it.
    keyValue = static_cast<int>(targetColorOption.colorType);
    StartRoutine(ChangeKeyAnimations(targetColorOption, closeEnable));
}

Routine Key::ChangeKeyAnimations(ColorOptions targetColorOption, bool closeEnable) {
    outlineClose = closeEnable;
    ChangeTrailerColor();  // still the old value's colour: the burst starts in it
    AudioManager::Play(&AudioManager::mergeSound);
    Tweens::Rotate(GetTransform(), {0, 360, 0}, SpinTime, Engine::RotateMode::FullTurn).SetEase(Ease::Linear);
    if (mergeEffect) {
        // The burst leaves the key so it stays where the merge happened while the key moves on.
        // It is put back on the key first: after an earlier merge it still stands where that one was.
        Engine::Transform& effect = mergeEffect->GetTransform();
        effect.SetPosition(GetTransform().Position());
        effect.SetParent(GetTransform().Root());
        mergeEffect->Play();
    }
    ShowValue();
    passiveMaterial = targetColorOption.passiveNormalMaterial;
    selectMaterial = targetColorOption.normalMaterial;
    circleMaterial = targetColorOption.circleMaterial;
    // Cleared so that ChangeMaterialNormal applies the look again. Passing false leaves the height
    // alone, since GoalController::ChangeKey is already moving the key up and down.
    materialChanged = false;
    ChangeMaterialNormal(false);
    if (outlineClose) OutlineClose();
    // The only suspension in the body; it is what makes this function a coroutine.
    co_await Engine::WaitSeconds{0};
}
