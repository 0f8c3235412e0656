#pragma once
// The look of Strongbox: every mesh, material, colour, effect and interface picture of the game,
// made in code. Scene builders call these functions to place the art of each scene; the
// game's code never includes this module, it only drives what the builders made.
//
//   Art::KeyVisual key = Art::MakeKeyVisual(keyObject, value, startsPassive);
//   Art::CellVisual cell = Art::MakeFloorVisual(cellObject, x, z);
//   Art::GoalVisual goal = Art::MakeGoalVisual(goalObject, value);
//   Art::SafeVisual safe = Art::MakeSafeBox(nullptr, {6.5f, 0, 23.9f});
//   Art::MakeSceneLight(nullptr);  Art::MakeGround(nullptr, centre);  Art::DressCamera(*camera);
//
// Contents, one header per concern:
//   Palette.h       the eleven key colours and their body, ring and passive materials
//   Materials.h     the scene's other materials and text colours
//   Meshes.h        every mesh and the proportions the builders place things by
//   Shapes.h        mesh shapes of our own (socket, swept tube, shaded plane)
//   KeyVisual.h     a key piece: body, ring, number, outline, trail, merge burst
//   BoardVisual.h   board cells by kind, the board's body, merge slots and their tray
//   GoalVisual.h    a goal stand with its padlock, shackle, number and waypoints
//   SafeVisual.h    the safe box with its hinged door and turning dial
//   Effects.h       particle presets (merge, lock, safe, win confetti) and the key trail
//   Scenery.h       the light, the ground and the camera's clear colour
//   UiSkin.h        the interface's pictures (panels, buttons, coin, hand, knob, cog) and
//                   button styles; PressLook.h makes a button's face sink while it is held
//   ScreenScaledParticles.h  screen-space particles sized in reference units
//   PlayAlong.h     a particle system that plays whenever another one does (merge glitter)
//   (Demos/ArtShowcase.h, `--scene art`: every piece at once, for the eye and the screenshots)
//
// Conventions: world units, a board cell is 1 x 1 with its floor's top at y = 0; the level
// camera looks along +z, pitched down by Art::CameraPitch, so faces that carry a number look to
// -z or up. Everything is made once per run and shared; renderers copy a material before they
// change it.
#include "Scenes/Art/BoardVisual.h"
#include "Scenes/Art/Effects.h"
#include "Scenes/Art/GoalVisual.h"
#include "Scenes/Art/KeyVisual.h"
#include "Scenes/Art/Materials.h"
#include "Scenes/Art/Meshes.h"
#include "Scenes/Art/Palette.h"
#include "Scenes/Art/SafeVisual.h"
#include "Scenes/Art/Scenery.h"
#include "Scenes/Art/UiSkin.h"
