/*
 * Works out world-space values from plain local fields and edits the tree. The fields can be
 * written directly with no setter to flag a change, so Refresh compares them with the copy behind
 * the cached matrix, and versions carry a parent's change down to its children. SetParent keeps
 * the parent link, the child lists, the scene's roots and scene ownership consistent, then reports
 * a possible activation change.
 */
#include "Engine/Scene/Transform.h"

#include <algorithm>
#include <cassert>

#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Scene/Reading.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneObject.h"

namespace Engine {

// Translation x rotation x scale, written out: the rotation's columns scaled, the position last.
// The same numbers as multiplying the three matrices, without the two full products.
Mat4 Transform::LocalMatrix() const {
    // The cast expects a unit quaternion. With no rotation and scale (2, 1, 1), the first column
    // becomes (2, 0, 0, 0).
    const glm::mat3 r = glm::mat3_cast(localRotation);
    return Mat4(Vec4(r[0] * localScale.x, 0.0f), Vec4(r[1] * localScale.y, 0.0f), Vec4(r[2] * localScale.z, 0.0f),
                Vec4(localPosition, 1.0f));
}

namespace {
// Versions are drawn from one count, so that a transform made where another was never takes up
// the old one's number.
uint64_t nextVersion = 0;
}  // namespace

void Transform::Refresh() const {
    const uint64_t reading = Reading::Current();
    // Within one spell the first check holds for the rest, which also saves the walk up the
    // ancestors.
    if (reading != 0 && checkedIn_ == reading) return;
    checkedIn_ = reading;
    // Asking for the parent's version refreshes the parent first, so its world_ can be read
    // directly below. Zero stands for no parent, as the count hands out 1 first.
    const uint64_t parentVersion = parent_ ? parent_->Version() : 0;
    // If the parent moves and its version goes from 7 to 8, the child's own fields still match but
    // parentVersion does not, so the child is rebuilt and takes a new version too.
    if (version_ != 0 && localPosition == seen_.position && localRotation == seen_.rotation &&
        localScale == seen_.scale && parent_ == seen_.parent && parentVersion == seen_.parentVersion)
        return;
    seen_ = {localPosition, localRotation, localScale, parent_, parentVersion};
    world_ = parent_ ? parent_->world_ * LocalMatrix() : LocalMatrix();
    version_ = ++nextVersion;
}

uint64_t Transform::Version() const {
    Refresh();
    return version_;
}

Mat4 Transform::LocalToWorld() const {
    Refresh();
    return world_;
}

// Inverted anew at each call. It needs non-zero scale on every axis up the chain, because a
// flattened matrix has no inverse.
Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat world) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up over repeated sets.
    localRotation = parent_ ? glm::inverse(parent_->Rotation()) * world : world;
    localRotation = glm::normalize(localRotation);
}

Vec3 Transform::LossyScale() const {
    // Multiplies axis by axis and ignores rotation: parent (2, 1, 1) and child (1, 3, 1) give (2,
    // 3, 1). With a rotated child under an uneven scale this is only an approximation.
    return parent_ ? parent_->LossyScale() * localScale : localScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

// Uses rotation alone, so neither position nor scale affects the result.
Vec3 Transform::TransformDirection(Vec3 local) const { return Rotation() * local; }

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    assert(parent != this && !(parent && parent->IsChildOf(*this)) && "a transform cannot become its own ancestor");
    // With asserts compiled out, this leaves the tree unchanged instead of forming a loop that the
    // parent walks would never leave.
    if (parent && (parent == this || parent->IsChildOf(*this))) return;

    // These values depend on the current parent chain, so they must be read before parent_
    // changes.
    const bool wasActive = owner_.ActiveInHierarchy();
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();

    SceneObject& self = owner_;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else if (self.scene_) {
        self.scene_->RemoveRoot(&self);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        // A child lives in its parent's scene.
        Scene* target = parent_->owner_.scene_;
        if (target && target != self.scene_) self.MoveToScene(*target);
    } else if (self.scene_) {
        self.scene_->AddRoot(&self);
    }

    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 parentScale = parent_ ? parent_->LossyScale() : Vec3(1.0f);
        // Dividing by the parent's scale restores the world scale: 6 under a parent of 2 gives 3.
        // Where the parent's axis is zero, the world value is stored undivided.
        localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                      parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                      parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z};
    }
    // Comes last because it can run component callbacks, which should find the links and local
    // values settled.
    self.OnParentChanged(wasActive);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Child(int index) const {
    return index >= 0 && index < ChildCount() ? children_[index] : nullptr;
}

int Transform::SiblingIndex() const {
    if (parent_) {
        auto& s = parent_->children_;
        return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
    }
    if (!owner_.scene_) return 0;
    auto& roots = owner_.scene_->roots_;
    return static_cast<int>(std::find(roots.begin(), roots.end(), &owner_) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::find(s.begin(), s.end(), this));
        // The range is taken after removal. With three children, index 3 is clamped to 2, the end
        // of the remaining two, which is why SetAsLastSibling can pass the full count.
        index = std::clamp(index, 0, static_cast<int>(s.size()));
        s.insert(s.begin() + index, this);
    } else if (owner_.scene_) {
        owner_.scene_->RemoveRoot(&owner_);
        owner_.scene_->AddRoot(&owner_, index);
    }
}

void Transform::SetAsLastSibling() {
    const int count = parent_ ? parent_->ChildCount()
                              : (owner_.scene_ ? static_cast<int>(owner_.scene_->roots_.size()) : 0);
    SetSiblingIndex(count);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at the parent, so a transform does not count as its own child.
    for (const Transform* t = parent_; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_.Name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // For "Arm/Hand", the search for "Hand" goes on inside each child named "Arm" until one
        // has it, so a same-named sibling without it does not end the search.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace Engine
