/*
 * Models the key, board, merge row, goal stand and safe out of primitive shapes. Each builder
 * places its shapes in local space, tags them with submesh numbers and merges them into one mesh;
 * those numbers must match the order of the materials a renderer is given. The fixed set is built
 * together on the first request and shared from then on, while a tray is built when its slot count
 * is first asked for.
 */
#include "Scenes/Art/Meshes.h"

#include <map>
#include <mutex>

#include "Engine/Render/MeshFactory.h"
#include "Scenes/Art/Shapes.h"

namespace Art {

namespace {

namespace MF = Engine::MeshFactory;
using Engine::Vec2;
using Engine::Vec3;
using Shapes::Moved;
using Shapes::Placed;

constexpr int Bevel = 3;      // steps over each rounded edge
constexpr int Round = 28;     // steps around a circle
constexpr float Facing = -90.0f;  // pitch that turns a shape standing on y to face -z

std::shared_ptr<Engine::Mesh> MakeKey() { return KeyMeshWithRing(MF::Torus(KeyRingRadius, KeyRingTube, Round, 8)); }

}  // namespace

// Kept outside the unnamed namespaces because the header declares it for other code; that
// declaration also lets MakeKey call it before this point.
std::shared_ptr<Engine::Mesh> KeyMeshWithRing(std::shared_ptr<const Engine::Mesh> ring) {
    // The hull, 0.85 wide, encloses the 0.84 foot by 0.005 on each side. The foot is 0.03 taller
    // than KeyFootHeight, so it reaches into the body, which starts at 0.06, and no gap shows
    // between them.
    const float footWidth = KeyWidth + 0.06f;
    const float hullWidth = KeyWidth + 0.07f;
    return MF::Merge(
        {
            Moved(MF::RoundedBox({KeyWidth, KeyBodyHeight, KeyWidth}, 0.12f, Bevel),
                  {0, KeyFootHeight + KeyBodyHeight * 0.5f, 0}, 0),
            Moved(std::move(ring), {0, KeyTopY, 0}, 1),
            Moved(MF::RoundedBox({footWidth, KeyFootHeight + 0.03f, footWidth}, 0.05f, 2),
                  {0, (KeyFootHeight + 0.03f) * 0.5f, 0}, 2),
            Moved(MF::RoundedBox({hullWidth, KeyTopY + 0.03f, hullWidth}, 0.13f, Bevel),
                  {0, (KeyTopY + 0.03f) * 0.5f, 0}, 3),
        },
        "Key");
}

namespace {

std::shared_ptr<Engine::Mesh> MakeLock() {
    // The front face lies at z = -0.21. The plate is 0.05 thick and centred there, so 0.025 of it
    // stands out and the rest is sunk in the body.
    const float front = -GoalShape::LockDepth * 0.5f;
    return MF::Merge(
        {
            Moved(MF::RoundedBox({GoalShape::LockWidth, GoalShape::LockHeight, GoalShape::LockDepth}, 0.16f, Bevel),
                  Vec3(0.0f), 0),
            Placed(MF::Cylinder(0.25f, 0.05f, Round), {0, -0.02f, front}, {Facing, 0, 0}, Vec3(1.0f), 1),
        },
        "Lock");
}

std::shared_ptr<Engine::Mesh> MakePedestal() {
    // The stone rises from the ground at -0.45 to 0.24, a height of 0.69, and leaves the last 0.06
    // for the narrower cap, whose top lands on PedestalHeight. The post is lowered by 0.1 and
    // spans 0.2 to 0.9, so its foot is buried in the stand and its head ends inside the lock,
    // whose underside is at 0.64.
    const float stoneHeight = GoalShape::PedestalHeight - 0.06f - GroundY;
    return MF::Merge(
        {
            Moved(MF::Cylinder(0.52f, stoneHeight, Round), {0, GroundY + stoneHeight * 0.5f, 0}, 0),
            Moved(MF::Cylinder(0.46f, 0.06f, Round), {0, GoalShape::PedestalHeight - 0.03f, 0}, 0),
            Moved(MF::Torus(0.5f, 0.035f, Round, 6), {0, GoalShape::PedestalHeight - 0.07f, 0}, 1),
            Moved(MF::Cylinder(0.09f, GoalShape::LockY - GoalShape::PedestalHeight, 12),
                  {0, (GoalShape::LockY + GoalShape::PedestalHeight) * 0.5f - 0.1f, 0.08f}, 1),
        },
        "Pedestal");
}

// The body: walls round a cavity that opens to the front (-z), the trim round the opening, and
// a stack of gold inside. Origin at the middle of the floor it stands on.
std::shared_ptr<Engine::Mesh> MakeSafeBody() {
    using S = SafeShape;
    const float w = S::Width, h = S::Height, d = S::Depth;
    // The opening is 0.1 smaller than the door on every side, 2.3 by 2.0 against 2.5 by 2.2, so
    // the shut door overlaps its rim. The depth leaves 0.35 for the back wall.
    const float cavityW = S::DoorWidth - 0.2f, cavityH = S::DoorHeight - 0.2f, cavityD = d - 0.35f;
    const float y0 = GroundY + S::FootHeight, yc = S::CentreY;
    const float wallSide = (w - cavityW) * 0.5f, wallTop = (h - cavityH) * 0.5f;
    // Rounding radius of the slabs. The side and back slabs are lengthened by it at each end, so
    // their rounded ends sink into the neighbouring slabs and no groove opens at the joints.
    const float r = 0.08f;
    const float front = -d * 0.5f;
    auto slab = [&](Vec3 size, Vec3 centre) { return Moved(MF::RoundedBox(size, r, 2), centre, 0); };
    std::vector<MF::MeshPart> parts = {
        slab({w, wallTop, d}, {0, y0 + h - wallTop * 0.5f, 0}),
        slab({w, wallTop, d}, {0, y0 + wallTop * 0.5f, 0}),
        slab({wallSide, cavityH + 2 * r, d}, {-(w - wallSide) * 0.5f, yc, 0}),
        slab({wallSide, cavityH + 2 * r, d}, {(w - wallSide) * 0.5f, yc, 0}),
        slab({cavityW + 2 * r, cavityH + 2 * r, d - cavityD}, {0, yc, d * 0.5f - (d - cavityD) * 0.5f}),
    };
    // Feet.
    for (float fx : {-1.0f, 1.0f})
        for (float fz : {-1.0f, 1.0f})
            parts.push_back(Moved(MF::RoundedBox({0.5f, S::FootHeight + 0.1f, 0.4f}, 0.06f, 2),
                                  {fx * (w * 0.5f - 0.4f), GroundY + (S::FootHeight + 0.1f) * 0.5f, fz * (d * 0.5f - 0.35f)}, 0));
    // Trim round the opening, standing a little proud of the front.
    const float bar = 0.12f;
    // The bars' inner edges lie on the edge of the opening. Both pairs run the full outer size,
    // 2.54 by 2.24, so they overlap at the corners and leave no notch.
    const float tw = cavityW + 2 * bar, th = cavityH + 2 * bar;
    parts.push_back(Moved(MF::RoundedBox({tw, bar, 0.08f}, 0.03f, 2), {0, yc + (cavityH + bar) * 0.5f, front - 0.02f}, 1));
    parts.push_back(Moved(MF::RoundedBox({tw, bar, 0.08f}, 0.03f, 2), {0, yc - (cavityH + bar) * 0.5f, front - 0.02f}, 1));
    parts.push_back(Moved(MF::RoundedBox({bar, th, 0.08f}, 0.03f, 2), {-(cavityW + bar) * 0.5f, yc, front - 0.02f}, 1));
    parts.push_back(Moved(MF::RoundedBox({bar, th, 0.08f}, 0.03f, 2), {(cavityW + bar) * 0.5f, yc, front - 0.02f}, 1));
    // A brass edge round the whole front.
    const float edge = 0.1f, ew = w - 0.16f, eh = h - 0.16f;
    // This frame is inset by 0.08 from the shell's outline, the same as the slabs' rounding
    // radius, which keeps it on the flat part of the front.
    parts.push_back(Moved(MF::RoundedBox({ew, edge, 0.06f}, 0.025f, 2), {0, yc + (eh - edge) * 0.5f, front - 0.01f}, 1));
    parts.push_back(Moved(MF::RoundedBox({ew, edge, 0.06f}, 0.025f, 2), {0, yc - (eh - edge) * 0.5f, front - 0.01f}, 1));
    parts.push_back(Moved(MF::RoundedBox({edge, eh, 0.06f}, 0.025f, 2), {-(ew - edge) * 0.5f, yc, front - 0.01f}, 1));
    parts.push_back(Moved(MF::RoundedBox({edge, eh, 0.06f}, 0.025f, 2), {(ew - edge) * 0.5f, yc, front - 0.01f}, 1));
    // Brass corner guards on the front.
    for (float cx : {-1.0f, 1.0f})
        for (float cy : {-1.0f, 1.0f})
            parts.push_back(Moved(MF::RoundedBox({0.34f, 0.34f, 0.1f}, 0.05f, 2),
                                  {cx * (w * 0.5f - 0.13f), yc + cy * (h * 0.5f - 0.13f), front - 0.02f}, 1));
    // A brass band along the top's front edge.
    parts.push_back(Moved(MF::RoundedBox({w - 0.5f, 0.05f, 0.12f}, 0.02f, 2), {0, y0 + h + 0.01f, front + 0.12f}, 1));
    // The cavity's lining: a dark back and floor just inside the walls.
    const float back = d * 0.5f - (d - cavityD) - 0.005f;
    // The lining sits 0.005 in front of the back wall, and the floor lining is raised by as much;
    // in the same plane as the steel, the two surfaces would flicker.
    parts.push_back(Moved(MF::Quad(cavityW, cavityH), {0, yc, back}, 2));
    parts.push_back(Moved(MF::Plane(cavityW, cavityD), {0, yc - cavityH * 0.5f + 0.005f, back - cavityD * 0.5f}, 2));
    // Gold bars: three below, two on top.
    const Vec3 barSize{0.5f, 0.2f, 0.3f};
    const float floorY = yc - cavityH * 0.5f + barSize.y * 0.5f;
    for (int i = 0; i < 3; ++i)
        parts.push_back(Moved(MF::RoundedBox(barSize, 0.04f, 2), {(i - 1) * 0.56f, floorY, back - 0.4f}, 3));
    // Half a step of shift puts the upper bars at x = -0.28 and 0.28, over the gaps between the
    // lower ones at -0.56, 0 and 0.56.
    for (int i = 0; i < 2; ++i)
        parts.push_back(Moved(MF::RoundedBox(barSize, 0.04f, 2), {(i - 0.5f) * 0.56f, floorY + barSize.y, back - 0.4f}, 3));
    return MF::Merge(parts, "SafeBody");
}

// The door hangs on the line x = 0 and spans to +x; its outer face looks to -z.
std::shared_ptr<Engine::Mesh> MakeSafeDoor() {
    using S = SafeShape;
    // The slab is centred at x = 1.25, half its width, to keep its left edge on the hinge line;
    // centred on 0, it would spin in place when turned about y. Its height is centred on y = 0.
    const float w = S::DoorWidth, h = S::DoorHeight, t = S::DoorThickness;
    const float front = -t * 0.5f;
    std::vector<MF::MeshPart> parts = {
        Moved(MF::RoundedBox({w, h, t}, 0.08f, 2), {w * 0.5f, 0, 0}, 0),
        // A raised panel on the face.
        Moved(MF::RoundedBox({w - 0.5f, h - 0.5f, 0.06f}, 0.05f, 2), {w * 0.5f, 0, front - 0.02f}, 0),
        // The dial's tick ring.
        Placed(MF::Torus(0.56f, 0.03f, Round, 6), {w * 0.5f, 0, front - 0.05f}, {Facing, 0, 0}, Vec3(1.0f), 1),
    };
    for (float y : {-h * 0.32f, h * 0.32f})
        parts.push_back(Moved(MF::Cylinder(0.09f, 0.45f, 12), {0.02f, y, front + 0.02f}, 1));
    for (float x : {0.32f, w - 0.32f})
        for (float y : {-h * 0.5f + 0.32f, h * 0.5f - 0.32f})
            parts.push_back(Placed(MF::Cylinder(0.07f, 0.05f, 12), {x, y, front - 0.02f}, {Facing, 0, 0}, Vec3(1.0f), 1));
    return MF::Merge(parts, "SafeDoor");
}

// A three-spoked wheel on a knob; it turns about its own z axis and looks to -z.
std::shared_ptr<Engine::Mesh> MakeDial() {
    std::vector<MF::MeshPart> parts = {
        Placed(MF::Cylinder(0.3f, 0.16f, Round), {0, 0, -0.08f}, {Facing, 0, 0}, Vec3(1.0f), 0),
        Placed(MF::Cylinder(0.2f, 0.06f, Round), {0, 0, -0.18f}, {Facing, 0, 0}, Vec3(1.0f), 0),
    };
    for (int i = 0; i < 3; ++i) {
        const float angle = 90.0f + 120.0f * i;
        const Vec3 dir{std::cos(angle * Engine::Deg2Rad), std::sin(angle * Engine::Deg2Rad), 0};
        // The cylinder is made upright along y, hence the tilt of angle - 90: the first spoke, at
        // 90 degrees, needs none. Centred 0.45 out and 0.62 long, it runs from radius 0.14, inside
        // the knob's 0.3, to 0.76, where the ball at 0.78 covers its end.
        parts.push_back(Placed(MF::Cylinder(0.045f, 0.62f, 10), dir * 0.45f + Vec3(0, 0, -0.12f), {0, 0, angle - 90.0f},
                               Vec3(1.0f), 1));
        parts.push_back(Moved(MF::Sphere(0.09f, 12), dir * 0.78f + Vec3(0, 0, -0.12f), 1));
    }
    // The pointer: a bright notch at the top of the knob, so the turn reads.
    parts.push_back(Moved(MF::RoundedBox({0.06f, 0.16f, 0.04f}, 0.015f, 1), {0, 0.19f, -0.165f}, 2));
    return MF::Merge(parts, "Dial");
}

SceneMeshes MakeAll() {
    SceneMeshes m;
    m.key = MakeKey();
    m.floorTile = MF::Merge({Moved(MF::RoundedBox({TileSize, TileDepth, TileSize}, 0.07f, 2), {0, -TileDepth * 0.5f, 0})},
                            "FloorTile");
    // A sharp-edged box the size of a full cell, since rounded edges would leave grooves between
    // neighbours. Its top at -0.14 is above the floor tile's underside at -0.22, so the tile sits
    // 0.08 deep in it.
    m.boardBase = MF::Merge({Moved(MF::Box({1.0f, BoardBaseDepth, 1.0f}), {0, BoardBaseTop - BoardBaseDepth * 0.5f, 0})},
                            "BoardBase");
    m.socket = Shapes::Socket({TileSize, TileSize}, {SocketInner, SocketInner}, SocketDepth);
    const float glassHeight = GlassTop - BoardBaseTop;
    m.glassBlock = MF::Merge({Moved(MF::RoundedBox({0.9f, glassHeight, 0.9f}, 0.12f, Bevel),
                                    {0, BoardBaseTop + glassHeight * 0.5f, 0})},
                             "GlassBlock");
    // Two slanting glints on the glass's top: a pattern no floor or pit has.
    m.glassGlint = MF::Merge({Placed(MF::Box({0.5f, 0.01f, 0.07f}), {-0.1f, GlassTop + 0.004f, 0.1f}, {0, 45, 0}),
                              Placed(MF::Box({0.26f, 0.01f, 0.05f}), {0.12f, GlassTop + 0.004f, -0.12f}, {0, 45, 0})},
                             "GlassGlint");
    m.slotPad = MF::Merge({Moved(MF::RoundedBox({SlotSize, SlotDepth, SlotSize}, 0.06f, 2), {0, -SlotDepth * 0.5f, 0})},
                          "SlotPad");
    m.pedestal = MakePedestal();
    m.lockBody = MakeLock();
    m.shackle = Shapes::SweptTube(Shapes::ShacklePath(GoalShape::ShackleHalfWidth, 0.22f, 0.3f), GoalShape::ShackleRadius, 12);
    m.safeBody = MakeSafeBody();
    m.safeDoor = MakeSafeDoor();
    m.dial = MakeDial();
    return m;
}

}  // namespace

const SceneMeshes& Meshes() {
    static const SceneMeshes meshes = MakeAll();
    return meshes;
}

std::shared_ptr<Engine::Mesh> TrayMesh(int slots) {
    static std::mutex lock;
    static std::map<int, std::shared_ptr<Engine::Mesh>> cache;
    // Held while the mesh is built too, so two threads asking for the same new count cannot both
    // build it or see the empty entry that the lookup below adds.
    std::lock_guard<std::mutex> guard(lock);
    auto& mesh = cache[slots];
    if (!mesh) {
        // One unit per slot plus 0.15 at each end: 3 slots give 3.3. The tray's top at -0.12 is
        // above the slot pads' underside at -0.16, so the pads sink 0.04 into it.
        const float width = static_cast<float>(slots) + 0.3f;
        const float depth = TrayTop - GroundY;
        mesh = MF::Merge({Moved(MF::RoundedBox({width, depth, TrayWidth}, 0.14f, Bevel), {0, TrayTop - depth * 0.5f, 0})},
                         "Tray");
    }
    return mesh;
}

}  // namespace Art
