#pragma once
// The place of a scene object: local position, rotation and scale relative to its parent, and
// the parent-child tree with sibling order.
//
//   Transform& t = key->GetTransform();
//   t.localPosition = {0, 0, 0};             // local fields are plain data
//   t.SetPosition({6, 0.5f, 16});            // world values go through methods
//   t.SetParent(&slot->GetTransform());      // keeps the world position by default
//   t.SetEulerAngles({0, 360, 0});
//
// Every scene object owns exactly one Transform. The world matrix is kept and worked out again
// only when the local values or anything up the chain of parents changed since it was last
// asked for. Version() says when that was: readers that keep what they made of a transform (a
// fingerprint, a box on screen) compare it instead of working the placement out again.
//   if (t.Version() != seen) { seen = t.Version(); box = BoxOf(t.LocalToWorld()); }
// The local fields are plain data written directly, so a version read compares them with the
// values last seen (ten floats a level of the chain): every write counts, however it was made.
// While a frame is drawn (Reading.h) each transform is checked once.
#include <cstdint>
#include <string_view>
#include <vector>

#include "Engine/Math/Math.h"

namespace Engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition{0.0f};
    Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale{1.0f};

    SceneObject& GetSceneObject() const { return owner_; }

    // World space.
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }
    Vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation = QuatFromEuler(degrees); }
    // The product of the scales up the chain (exact without rotated non-uniform parents).
    Vec3 LossyScale() const;

    Mat4 LocalMatrix() const;
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;  // rotation only
    Vec3 Up() const { return TransformDirection({0, 1, 0}); }
    Vec3 Forward() const { return TransformDirection({0, 0, 1}); }
    Vec3 Right() const { return TransformDirection({1, 0, 0}); }

    // Hierarchy.
    Transform* Parent() const { return parent_; }
    // Re-parents under `parent` (nullptr: the scene root). With keepWorld the world position,
    // rotation and scale stay as they were; otherwise the local values stay.
    void SetParent(Transform* parent, bool keepWorld = true);
    Transform* Root();
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* Child(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped; among roots it orders the scene's root list
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;

    // Moves on whenever the world matrix may have changed: this transform's local values, its
    // parent, or anything up the chain. Never 0; two transforms never share a version.
    uint64_t Version() const;

private:
    // Brings the kept world matrix up to date with the local values and the parents.
    void Refresh() const;

    friend class SceneObject;
    friend class Scene;
    friend class App;
    SceneObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    // What the kept world matrix was made from.
    struct Seen {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
        const Transform* parent = nullptr;
        uint64_t parentVersion = 0;
    };
    mutable Seen seen_;
    mutable Mat4 world_{1.0f};
    mutable uint64_t version_ = 0;  // 0: nothing kept yet
    mutable uint64_t checkedIn_ = 0;  // the reading spell it was last checked in (Reading.h)
};

}  // namespace Engine
