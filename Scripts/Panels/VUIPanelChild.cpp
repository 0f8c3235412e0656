/*
 * Hooks two steps of the inherited opening, each after the base's own: recording the active panel,
 * then matching the fixed overlays.
 */
#include "Scripts/Panels/VUIPanelChild.h"

#include "Scripts/Panels/VUIFixPanel.h"
#include "Scripts/Panels/VUIPanel.h"

void VUIPanelChild::Open(float closeTime) {
    VUIMaster::Open(closeTime);
    if (VUIPanel* root = VUIPanel::instance.Get()) root->activePanel = this;
}

void VUIPanelChild::AnimationBegin() {
    VUIMaster::AnimationBegin();
    VUIFixPanel::FixOpen(Id);
}
