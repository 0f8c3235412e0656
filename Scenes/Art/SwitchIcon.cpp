/*
 * Swaps the image's sprite whenever it differs from the one for the toggle's state.
 */
#include "Scenes/Art/SwitchIcon.h"

namespace Art {

void SwitchIcon::OnLateUpdate() {
    if (!toggle || !image) return;
    const std::shared_ptr<Engine::Sprite>& shown = toggle->IsOn() ? on : off;
    if (shown && image->sprite != shown) image->sprite = shown;
}

}  // namespace Art
