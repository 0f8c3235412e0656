#pragma once
// Draws a mesh with a list of materials, one per submesh (extra materials draw the last submesh
// again, which is how outline shells are layered).
//
// The material list is handed out as a copy, and the materials in it are this renderer's own
// instances (the first time a shared material is handed out it is cloned), so changing one
// changes only this renderer. Changes count when the whole list is written back:
//   auto mats = renderer->Materials();      // copy
//   mats[0] = palette.normalMaterial;        // shared material, cloned on the next hand-out
//   mats[4]->SetFloat("_OutlineWidth", 0);
//   renderer->SetMaterials(mats);
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Scene/Component.h"

namespace Engine {

class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    bool castShadows = true;
    bool receiveShadows = true;

    // A copy of the list, with this renderer's own instance of each material.
    std::vector<MaterialPtr> Materials();
    void SetMaterials(std::vector<MaterialPtr> materials);
    // This renderer's own instance of slot 0 (made on first use), or nullptr if it has none.
    MaterialPtr GetMaterial();
    void SetMaterial(MaterialPtr material);  // slot 0
    // The list as it is, without making instances (what the renderer draws).
    const std::vector<MaterialPtr>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials);
    size_t MaterialCount() const { return materials_.size(); }
    // Moves on whenever the list (which material stands in which slot) changes.
    uint64_t MaterialListVersion() const { return listVersion_; }

private:
    void MakeInstance(size_t slot);  // clones the slot's shared material, once
    std::vector<MaterialPtr> materials_;
    std::vector<bool> owned_;  // slot holds an instance of this renderer
    uint64_t listVersion_ = 1;
};

}  // namespace Engine
