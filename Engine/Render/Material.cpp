/*
 * Creates shared materials and reads their named shader values with find, so that a missing key
 * yields the caller's fallback without adding an entry that HasFloat or HasVector would then
 * report.
 */
#include "Engine/Render/Material.h"

namespace Engine {

std::shared_ptr<Material> Material::Make(std::string shader, Color color, std::string name) {
    auto material = std::make_shared<Material>();
    material->shader = std::move(shader);
    material->color = color;
    material->name = std::move(name);
    return material;
}

float Material::GetFloat(const std::string& key, float fallback) const {
    auto it = floats.find(key);
    return it == floats.end() ? fallback : it->second;
}

Vec4 Material::GetVector(const std::string& key, Vec4 fallback) const {
    auto it = vectors.find(key);
    return it == vectors.end() ? fallback : it->second;
}

}  // namespace Engine
