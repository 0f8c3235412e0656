/*
 * Builds the colour asset on the first call and hands the same shared object to every caller, so a
 * change made through one pointer shows everywhere.
 */
#include "Scenes/Art/ColorScriptable.h"

#include <memory>

#include "Scenes/Art/Palette.h"

namespace Art {

// The loop casts palette indices to ColorTypes, so the two counts must match.
static_assert(PaletteSize == ColorTypeCount, "one colour for every key value");

ColorScriptablePtr ColorScriptable() {
    static const ColorScriptablePtr asset = [] {
        auto p = std::make_shared<SelectColorScriptable>();
        for (int v = 0; v < PaletteSize; ++v) {
            const KeyMaterials& m = MaterialsOf(v);
            ColorOptions entry;
            entry.color = KeyColor(v);
            entry.colorType = static_cast<ColorTypes>(v);
            entry.normalMaterial = m.body;
            entry.circleMaterial = m.ring;
            entry.passiveNormalMaterial = m.passive;
            p->colorOptions.push_back(entry);
        }
        return p;
    }();
    return asset;
}

}  // namespace Art
