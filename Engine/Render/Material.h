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
    std::map<std::string, float> floats;
    std::map<std::string, Vec4> vectors;

    static std::shared_ptr<Material> Make(std::string shader, Color color, std::string name = {});
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    void SetFloat(const std::string& key, float v) { floats[key] = v; }
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    bool HasFloat(const std::string& key) const { return floats.count(key) != 0; }
    void SetVector(const std::string& key, Vec4 v) { vectors[key] = v; }
    Vec4 GetVector(const std::string& key, Vec4 fallback = Vec4(0.0f)) const;
    bool HasVector(const std::string& key) const { return vectors.count(key) != 0; }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace Engine
