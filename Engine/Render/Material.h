#pragma once
// A material: the colour, picture and named shader values a renderer draws a mesh part with.
//
//   auto m = Material::Make("Lit", Color::FromHex(0x3a7bd5ff));
//   m->SetFloat("_OutlineWidth", 0.0f);
//   m->SetVector("_Plane", {0, 1, 0, -2});
//
// Shaders of the renderer: "Lit" (the scene light and shadows), "Unlit", "Outline" (an outline
// shell of width "_OutlineWidth"), "Clipped" (Lit, cut away where dot(n, p) + d < 0 for the
// plane "_Plane" = (n, d)). Materials are shared by pointer; renderers hand out copies
// of their own (see MeshRenderer.h).
//
// Version() moves on with any change to how the material draws, so that the renderer keeps what
// it made of a material (its fingerprint, its program) until then. The fields are plain data,
// so a version read compares them with the values last seen; the named values count through
// SetFloat and SetVector. While a frame is drawn (Reading.h) each material is checked once.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Engine/Math/Color.h"
#include "Engine/Math/Math.h"

namespace Engine {

struct Texture;

struct Material {
    std::string name;
    std::string shader = "Lit";
    Color color = Color::White();
    std::shared_ptr<Texture> texture;  // multiplied with colour; none = white
    Color emission = Color::Clear();   // added light, alpha unused
    float smoothness = 0.3f;           // highlight sharpness of Lit
    bool transparent = false;          // blended, drawn after opaque parts

    Material() = default;
    // A copy draws the same but has its own version.
    Material(const Material& other);
    Material& operator=(const Material& other);

    static std::shared_ptr<Material> Make(std::string shader, Color color, std::string name = {});
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    void SetFloat(const std::string& key, float v);
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    bool HasFloat(const std::string& key) const { return floats_.count(key) != 0; }
    void SetVector(const std::string& key, Vec4 v);
    Vec4 GetVector(const std::string& key, Vec4 fallback = Vec4(0.0f)) const;
    bool HasVector(const std::string& key) const { return vectors_.count(key) != 0; }
    const std::map<std::string, float>& Floats() const { return floats_; }
    const std::map<std::string, Vec4>& Vectors() const { return vectors_; }

    // Moves on with any change to the fields or the named values; never 0, and never shared by
    // two materials.
    uint64_t Version() const;

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Vec4> vectors_;
    // What the version was given for.
    struct Seen {
        std::string shader;
        Color color, emission;
        const Texture* texture = nullptr;
        uint64_t textureVersion = 0;
        float smoothness = 0.0f;
        bool transparent = false;
    };
    mutable Seen seen_;
    mutable uint64_t version_ = 0;  // 0: nothing seen yet; a named value's change sets it back
    mutable uint64_t checkedIn_ = 0;  // the reading spell it was last checked in (Reading.h)
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace Engine
