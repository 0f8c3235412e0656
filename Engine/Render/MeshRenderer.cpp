#include "Engine/Render/MeshRenderer.h"

namespace Engine {

namespace {

bool IsOwnInstance(const std::vector<MaterialPtr>& list, const std::vector<bool>& owned, const MaterialPtr& m) {
    for (size_t i = 0; i < list.size(); ++i)
        if (owned[i] && list[i] == m) return true;
    return false;
}

}  // namespace

void MeshRenderer::MakeInstance(size_t slot) {
    if (owned_[slot] || !materials_[slot]) return;
    materials_[slot] = materials_[slot]->Clone();
    owned_[slot] = true;
    ++listVersion_;
}

std::vector<MaterialPtr> MeshRenderer::Materials() {
    for (size_t i = 0; i < materials_.size(); ++i) MakeInstance(i);
    return materials_;
}

// An entry keeps being this renderer's own when it is one of the instances the renderer holds
// now; anything else (a palette material, another renderer's instance) is shared until it is
// handed out again.
void MeshRenderer::SetMaterials(std::vector<MaterialPtr> materials) {
    std::vector<bool> owned(materials.size(), false);
    for (size_t i = 0; i < materials.size(); ++i)
        owned[i] = materials[i] && IsOwnInstance(materials_, owned_, materials[i]);
    materials_ = std::move(materials);
    owned_ = std::move(owned);
    ++listVersion_;
}

MaterialPtr MeshRenderer::GetMaterial() {
    if (materials_.empty()) return nullptr;
    MakeInstance(0);
    return materials_[0];
}

void MeshRenderer::SetMaterial(MaterialPtr material) {
    if (materials_.empty()) {
        materials_.push_back(nullptr);
        owned_.push_back(false);
    }
    const bool own = material && IsOwnInstance(materials_, owned_, material);
    materials_[0] = std::move(material);
    owned_[0] = own;
    ++listVersion_;
}

void MeshRenderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    SetMaterials(std::move(materials));
}

}  // namespace Engine
