#pragma once
// Arranges the parts of a composite piece for one of its shape variants: each ShapeNProcess
// call places that shape's lower parts and top part for an orientation value, then mirrors the
// whole piece where the variant needs it. Driven by bound events with one integer argument:
//
//   shape->Shape2new2Process(3);   // second two-part shape, orientation 3 (mirrored in x)
//   shape->ScaleUp(0);             // widens the ScaleUpObjects in x by 1.35 (compounds)
//   shape->CornerActive(2);        // shows CornerObjects[2]
//
// Orientation values without a placement do nothing. Parts left unset are skipped.
#include <vector>

#include "Engine/Math/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneObject.h"

class ShapeControl : public Engine::Component {
public:
    using Part = Engine::Ref<Engine::SceneObject>;

    static constexpr float ScaleUpFactor = 1.35f;

    std::vector<Part> ScaleUpObjects;
    std::vector<Part> CornerObjects;
    Part shape1Down, shape1Up;
    Part shape2new1Down1, shape2new1Down2, shape2new1Up;
    Part shape2new2Down1, shape2new2Down2, shape2new2Down3, shape2new2Up;
    Part shape3Down1, shape3Down2, shape3Down3, shape3Down4, shape3Down5, shape3Up;

    void Shape1Process(int vectorValue);
    void Shape2new1Process(int vectorValue);
    void Shape2new2Process(int vectorValue);
    void Shape3Process(int vectorValue);
    // 0 widens every ScaleUpObjects part in x, 1 in z; other values change nothing.
    void ScaleUp(int localVectorValue);
    // Shows CornerObjects[cornerValue]; an index outside the list shows nothing.
    void CornerActive(int cornerValue);

    // One row of a placement table: where a part goes and how large it is.
    struct Placement {
        Part ShapeControl::*part;
        Engine::Vec3 position;
        Engine::Vec3 scale;
    };

private:
    template <size_t N>
    void Place(const Placement (&rows)[N]);
    void Mirror(Engine::Vec3 scale);
};
