/*
 * Copies materials, looks up their named values and numbers their states on demand. Assignment or
 * a changed named value only sets the stored number to 0, and the next Version() call draws a new
 * one. Plain fields can be written without any call, so Version() finds those changes against a
 * snapshot.
 */
#include "Engine/Render/Material.h"

#include "Engine/Render/Texture.h"
#include "Engine/Scene/Reading.h"

namespace Engine {

namespace {
// One count for every material: a material made where another was never takes up its number.
uint64_t nextVersion = 0;
}  // namespace

// The version and snapshot keep their defaults, so the copy draws its own number; the texture is
// shared, not duplicated.
Material::Material(const Material& other)
    : name(other.name), shader(other.shader), color(other.color), texture(other.texture), emission(other.emission),
      smoothness(other.smoothness), transparent(other.transparent), floats_(other.floats_), vectors_(other.vectors_) {}

Material& Material::operator=(const Material& other) {
    if (this == &other) return *this;
    name = other.name, shader = other.shader, color = other.color, texture = other.texture;
    emission = other.emission, smoothness = other.smoothness, transparent = other.transparent;
    floats_ = other.floats_, vectors_ = other.vectors_;
    version_ = 0;
    return *this;
}

void Material::SetFloat(const std::string& key, float v) {
    // A key set for the first time counts as a change even at 0, since HasFloat then answers
    // differently.
    auto [it, added] = floats_.try_emplace(key, v);
    if (!added && it->second == v) return;
    it->second = v;
    version_ = 0;
}

void Material::SetVector(const std::string& key, Vec4 v) {
    auto [it, added] = vectors_.try_emplace(key, v);
    if (!added && it->second == v) return;
    it->second = v;
    version_ = 0;
}

uint64_t Material::Version() const {
    const uint64_t reading = Reading::Current();
    // Within one spell, a direct field write after the first check goes unnoticed until the next
    // spell; SetFloat still shows, because it zeroes version_.
    if (reading != 0 && checkedIn_ == reading && version_ != 0) return version_;
    checkedIn_ = reading;
    const uint64_t textureVersion = texture ? texture->version : 0;
    if (version_ != 0 && color == seen_.color && emission == seen_.emission && texture.get() == seen_.texture &&
        textureVersion == seen_.textureVersion && smoothness == seen_.smoothness && transparent == seen_.transparent &&
        shader == seen_.shader)
        return version_;
    seen_ = {shader, color, emission, texture.get(), textureVersion, smoothness, transparent};
    // Incremented before use, so 0 is never given out: if any material last got 11, this one gets
    // 12.
    version_ = ++nextVersion;
    return version_;
}

std::shared_ptr<Material> Material::Make(std::string shader, Color color, std::string name) {
    auto material = std::make_shared<Material>();
    material->shader = std::move(shader);
    material->color = color;
    material->name = std::move(name);
    return material;
}

// A missing key is not inserted, so reading leaves the version alone.
float Material::GetFloat(const std::string& key, float fallback) const {
    auto it = floats_.find(key);
    return it == floats_.end() ? fallback : it->second;
}

Vec4 Material::GetVector(const std::string& key, Vec4 fallback) const {
    auto it = vectors_.find(key);
    return it == vectors_.end() ? fallback : it->second;
}

}  // namespace Engine
