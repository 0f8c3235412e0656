/*
 * Recounts the active stations and filled dots every late update and rewrites the label when the
 * wording changes.
 */
#include "Scenes/Art/BundleStageLabel.h"

#include <string>

namespace Art {

void BundleStageLabel::OnLateUpdate() {
    Engine::Text* label = text.Get();
    if (!label) return;
    int shown = 0, filled = 0;
    for (size_t i = 0; i < stations.size(); ++i) {
        // Skipping hidden stations with their dots keeps filled from exceeding shown.
        if (!stations[i] || !stations[i]->ActiveSelf()) continue;
        ++shown;
        filled += dots[i] && dots[i]->ActiveSelf();
    }
    const std::string line = shown > 1 && filled > 0 ? "Stage " + std::to_string(filled) + " of " + std::to_string(shown) : "";
    if (label->text != line) label->text = line;
}

}  // namespace Art
