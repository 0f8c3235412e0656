#pragma once
// Feeds its material the plane through this scene object, facing along the object's up
// direction, every frame: "_Plane" = (n.x, n.y, n.z, -(n . p)). The "Clipped" shader cuts away
// what lies below that plane, so moving or turning the object moves the cut.
//
//   auto* clip = cutter->AddComponent<ClippingPlane>();
//   clip->mat = renderer->SharedMaterials()[0];   // the material the renderer draws with
#include "Engine/Render/Material.h"
#include "Engine/Scene/Component.h"

class ClippingPlane : public Engine::Component {
public:
    static constexpr const char* PlaneProperty = "_Plane";

    Engine::MaterialPtr mat;  // none: nothing is written

protected:
    // Late, so the plane follows moves made by this frame's updates, tweens and routines.
    void OnLateUpdate() override;
};
