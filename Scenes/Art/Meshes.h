#pragma once
// Every mesh of the level scenes, made once in code for one low-poly look: soft bevels, flat
// tops, chunky proportions. Shared by pointer between scenes; nothing changes them.
//
//   const Art::SceneMeshes& m = Art::Meshes();
//   renderer->mesh = m.key;        // submeshes: 0 body, 1 ring, 2 foot, 3 outline hull
//
// Sizes are world units; a board cell is 1 x 1, a key's base stands at y = 0 and a floor's top
// is y = 0, so a key on its cell sits on the floor.
#include <memory>

#include "Engine/Render/Mesh.h"

namespace Art {

// The key piece.
constexpr float KeyWidth = 0.78f;
constexpr float KeyBodyHeight = 0.3f;
constexpr float KeyFootHeight = 0.06f;
constexpr float KeyTopY = KeyFootHeight + KeyBodyHeight;  // the face, where the number lies
constexpr float KeyRingRadius = 0.27f;
constexpr float KeyRingTube = 0.035f;
// The scenery's floor, under the board, the merge row's tray, the goal stands and the safe.
constexpr float GroundY = -0.45f;
// Board cells.
constexpr float TileSize = 0.94f;
constexpr float TileDepth = 0.22f;
constexpr float BoardBaseTop = -0.14f;   // the board's body under the tiles
constexpr float BoardBaseDepth = 0.3f;
constexpr float SocketInner = 0.64f;
constexpr float SocketDepth = 0.22f;
constexpr float GlassTop = 0.3f;
// Merge row.
constexpr float SlotSize = 0.95f;
constexpr float SlotDepth = 0.16f;
constexpr float TrayTop = -SlotDepth + 0.04f;
constexpr float TrayWidth = 1.2f;  // along z

struct SceneMeshes {
    std::shared_ptr<Engine::Mesh> key;         // 0 body, 1 ring, 2 foot, 3 outline hull
    std::shared_ptr<Engine::Mesh> floorTile;   // a bevelled tile, top at y = 0
    std::shared_ptr<Engine::Mesh> boardBase;   // a 1 x 1 block under a cell; neighbours join up
    std::shared_ptr<Engine::Mesh> socket;      // an Empty cell: 0 rim, 1 pit floor
    std::shared_ptr<Engine::Mesh> glassBlock;  // a Clear cell, raised above the floor
    std::shared_ptr<Engine::Mesh> glassGlint;  // the light streaks on its top
    std::shared_ptr<Engine::Mesh> slotPad;     // a merge slot, top at y = 0
    std::shared_ptr<Engine::Mesh> pedestal;    // a goal's stand: 0 stone, 1 rim
    std::shared_ptr<Engine::Mesh> lockBody;    // 0 body (the value's colour), 1 face plate
    std::shared_ptr<Engine::Mesh> shackle;
    std::shared_ptr<Engine::Mesh> safeBody;    // 0 steel shell, 1 trim, 2 cavity, 3 gold
    std::shared_ptr<Engine::Mesh> safeDoor;    // 0 steel, 1 trim and hinges; hinge line at x = 0
    std::shared_ptr<Engine::Mesh> dial;        // 0 knob, 1 spokes, 2 pointer; turns about z
};

const SceneMeshes& Meshes();

// A key piece whose face carries `ring` (made round the face's middle, at y = 0) in slot 1
// instead of the round one: each value's mark (ValueMarks.h).
std::shared_ptr<Engine::Mesh> KeyMeshWithRing(std::shared_ptr<const Engine::Mesh> ring);

// The tray under a merge row of `slots` slots (cached per count).
std::shared_ptr<Engine::Mesh> TrayMesh(int slots);

// The safe box's proportions. Its origin lies at board height (y = 0); it stands on the ground.
struct SafeShape {
    static constexpr float Width = 3.6f;
    static constexpr float Height = 3.2f;
    static constexpr float Depth = 1.2f;
    static constexpr float FootHeight = 0.2f;
    static constexpr float DoorWidth = 2.5f;
    static constexpr float DoorHeight = 2.2f;
    static constexpr float DoorThickness = 0.22f;
    static constexpr float CentreY = GroundY + FootHeight + Height * 0.5f;  // above the safe's origin
};

// The goal stand's proportions.
struct GoalShape {
    static constexpr float PedestalHeight = 0.3f;  // its top above the goal's origin
    static constexpr float LockY = 1.0f;  // the lock body's centre above the goal's origin
    static constexpr float LockWidth = 0.82f;
    static constexpr float LockHeight = 0.72f;
    static constexpr float LockDepth = 0.42f;
    static constexpr float ShackleHalfWidth = 0.25f;
    static constexpr float ShackleRadius = 0.065f;
};

}  // namespace Art
