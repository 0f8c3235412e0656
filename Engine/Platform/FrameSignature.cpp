/*
 * Boils down what a frame would show into one 64-bit value, and fills lists of separate values for
 * the meshes, world quads and interface graphics in it. FrameSignature::Of feeds a single Hasher
 * in a fixed order: game area and window size, camera, light, meshes, sprites and texts, then the
 * interface. Each item is hashed by itself first; its result is stored in a list and then folded
 * into the frame's value. Mesh results come through MeshPrints, which hashes a renderer again only
 * when its watch reports a change. The lists and the animated flag describe the latest call to Of.
 */
#include "Engine/Platform/FrameSignature.h"

#include <cstring>
#include <string>
#include <vector>

#include "Engine/Platform/CameraView.h"
#include "Engine/Platform/DrawList.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UISystem.h"

namespace Engine::Platform {

namespace {

// A running 64-bit hash fed four bytes at a time (a multiply and a rotate per word): quick
// enough to look at a few thousand parts each frame, and a moved pixel's worth of change in any
// float gives a different value.
class Hasher {
public:
    uint64_t Value() const { return hash_; }

    // Every word is mixed into the state left by those before it, so the same words in another
    // order give another value. The shift folds high bits, where the multiply carries its changes,
    // back into the low ones.
    void Word(uint32_t word) {
        hash_ ^= word;
        hash_ *= 0x9E3779B97F4A7C15ull;
        hash_ ^= hash_ >> 29;
    }
    void Bytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 4 <= size; i += 4) {
            uint32_t word;
            std::memcpy(&word, bytes + i, 4);
            Word(word);
        }
        // The zero to three bytes left over share a last word with the low byte of the size, which
        // sits above them. "ab" ends as 0x02006162. An empty run still feeds a word, so "ab" then
        // "c" differs from "a" then "bc".
        uint32_t tail = 0;
        for (; i < size; ++i) tail = tail << 8 | bytes[i];
        Word(tail ^ static_cast<uint32_t>(size) << 24);
    }
    // Hashes the object's raw bytes, so it suits plain values only: a type holding pointers would
    // be hashed by address, not by content. Floats compare by bits, so 0.0 and -0.0 count as
    // different.
    template <typename T>
    void Value(const T& value) {
        Bytes(&value, sizeof value);
    }
    void Pointer(const void* p) { Value(reinterpret_cast<uintptr_t>(p)); }
    void String(const std::string& s) { Bytes(s.data(), s.size()); }
    void Colour(Color c) { Value(c.r), Value(c.g), Value(c.b), Value(c.a); }
    void Bool(bool b) { Word(b ? 1u : 0u); }

    // The pixels are not read; the version stands for them, so a change of pixels shows here only
    // if it changes the version.
    void Texture(const std::shared_ptr<Engine::Texture>& texture) {
        Pointer(texture.get());
        if (texture) Value(texture->version), Value(texture->width), Value(texture->height);
    }
    void Sprite(const std::shared_ptr<Engine::Sprite>& sprite) {
        Pointer(sprite.get());
        // The null pointer has already been hashed, so losing or gaining a sprite still changes
        // the value.
        if (!sprite) return;
        Texture(sprite->texture);
        Value(sprite->uvRect), Value(sprite->border), Value(sprite->pixelsPerUnit);
    }
    void Material(const Engine::Material* m) {
        Pointer(m);
        if (!m) return;
        String(m->shader);
        Colour(m->color);
        Texture(m->texture);
        Colour(m->emission);
        Value(m->smoothness);
        Bool(m->transparent);
        for (const auto& [key, value] : m->Floats()) String(key), Value(value);
        for (const auto& [key, value] : m->Vectors()) String(key), Value(value);
    }

private:
    uint64_t hash_ = 0x84222325CBF29CE4ull;
};

// `pose`, when given, gets the fingerprint of what shapes the renderer's shadow alone.
void Mesh(Hasher& h, const MeshRenderer& renderer, uint64_t* pose = nullptr) {
    h.Pointer(&renderer);
    h.Pointer(renderer.mesh.get());
    h.Value(renderer.mesh->version);
    h.Value(renderer.GetTransform().LocalToWorld());
    h.Bool(renderer.castShadows);
    // Taken midway: the hash so far covers just the renderer, its mesh and version, its transform
    // and castShadows. Anything fed above this line counts as a change of the shadow too; anything
    // fed below changes only the drawn print, as a new material colour does.
    if (pose) *pose = h.Value();
    h.Bool(renderer.receiveShadows);
    const auto& materials = renderer.SharedMaterials();
    h.Value(materials.size());
    for (const MaterialPtr& material : materials) h.Material(material.get());
}

// Each renderer's own fingerprint goes into the frame's.
void Meshes(Hasher& h, const DrawList& list, MeshPrints& prints, std::vector<MeshPrint>& each) {
    each.clear();
    for (const MeshRenderer* renderer : list.meshes) {
        // Entries of each stay in step with list.meshes, index for index. Only the drawn print
        // goes into the frame, since it already builds on everything in the shadow print.
        const MeshPrint print = prints.Of(*renderer);
        each.push_back(print);
        h.Value(print.drawn);
    }
}

// Each sprite's and text's own fingerprint goes into the frame's.
void WorldQuads(Hasher& frame, const DrawList& list, std::vector<ItemPrint>& each) {
    each.clear();
    for (const SpriteRenderer* sprite : list.sprites) {
        // A fresh Hasher for each item keeps its print independent of its neighbours: when one
        // sprite moves, the prints of the others stay the same.
        Hasher h;
        h.Pointer(sprite);
        h.Value(sprite->GetTransform().LocalToWorld());
        h.Sprite(sprite->sprite);
        h.Colour(sprite->color);
        h.Value(sprite->size);
        h.Bool(sprite->billboard);
        each.push_back({sprite, h.Value()});
        frame.Value(h.Value());
    }
    for (const TextMesh* text : list.texts) {
        Hasher h;
        h.Pointer(text);
        h.Value(text->GetTransform().LocalToWorld());
        h.String(text->text);
        h.Colour(text->color);
        h.Value(text->size);
        h.Bool(text->bold);
        h.Colour(text->outlineColor);
        h.Value(text->outlineWidth);
        each.push_back({text, h.Value()});
        frame.Value(h.Value());
    }
}

void Light(Hasher& h, const Engine::Light* light) {
    h.Pointer(light);
    if (!light) return;
    h.Value(light->GetTransform().LocalToWorld());
    h.Colour(light->color);
    h.Value(light->intensity);
    h.Value(light->shadows);
    h.Value(light->shadowStrength);
    h.Colour(light->ambient);
}

void Interface(Hasher& frame, const UISystem& ui, std::vector<Graphic*>& order, std::vector<ItemPrint>& each) {
    ui.DrawOrder(order);
    each.clear();
    for (const Graphic* graphic : order) {
        const RectTransform* rect = graphic ? graphic->Rect() : nullptr;
        // A graphic that is switched off feeds nothing and gets no entry, so hiding it changes the
        // frame's value by its absence.
        if (!rect || !graphic->IsActiveAndEnabled()) continue;
        Hasher h;
        h.Pointer(graphic);
        Vec3 corners[4];
        rect->WorldCorners(corners);
        h.Value(corners);
        h.Value(rect->Size());
        h.Colour(graphic->EffectiveColor());
        // What a graphic shows beyond its rect and colour depends on its kind. One that is neither
        // Image nor Text is told apart by pointer, corners, size and colour alone.
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            h.Sprite(image->sprite);
            h.Value(image->type);
            h.Value(image->fillAmount);
            h.Bool(image->preserveAspect);
        } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
            h.String(text->text);
            h.Value(text->fontSize);
            h.Bool(text->bold);
            h.Value(text->align);
            h.Colour(text->outlineColor);
            h.Value(text->outlineWidth);
            h.Value(text->GroupAlpha());
        }
        each.push_back({graphic, h.Value()});
        frame.Value(h.Value());
    }
}

}  // namespace

MeshPrint MeshSignature(const MeshRenderer& renderer) {
    Hasher h;
    uint64_t pose = 0;
    Mesh(h, renderer, &pose);
    return {h.Value(), pose};
}

// While the watch reports no change the stored print is returned unhashed. Whatever Mesh feeds
// into the hash must therefore be noticed by PartWatch as well, or a stale print would be
// returned.
MeshPrint MeshPrints::Of(const MeshRenderer& renderer) {
    Entry& e = entries_.For(renderer);
    if (!e.watch.Changed(renderer)) return e.print;
    e.print = MeshSignature(renderer);
    return e.print;
}

uint64_t FrameSignature::Of(const DrawList& list, const CameraView* camera, const UISystem* ui, const GameArea& area,
                            int drawableWidth, int drawableHeight) {
    Hasher h;
    h.Value(area.x), h.Value(area.y), h.Value(area.width), h.Value(area.height);
    h.Value(drawableWidth), h.Value(drawableHeight);
    h.Bool(camera != nullptr);
    if (camera) {
        h.Value(camera->viewProj);
        h.Value(camera->position);
        h.Value(camera->forward);
        h.Bool(camera->orthographic);
        h.Colour(camera->background);
        Light(h, list.light);
        Meshes(h, list, prints_, meshSignatures_);
        WorldQuads(h, list, quadPrints_);
    } else {
        // Without a camera no world is drawn, so the lists are emptied rather than left describing
        // an earlier frame.
        meshSignatures_.clear();
        quadPrints_.clear();
    }
    if (ui) Interface(h, *ui, order_, interfacePrints_);
    else interfacePrints_.clear();
    // Particles and trails are not hashed at all; this flag is the only sign of them, so an equal
    // value alone does not prove an equal picture.
    animated_ = !list.particles.empty() || !list.trails.empty();
    return h.Value();
}

}  // namespace Engine::Platform
