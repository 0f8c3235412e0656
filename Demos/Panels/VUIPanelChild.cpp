/*
 * Links a panel to its root when opening starts, and to the fixed overlays once opening has
 * finished.
 */
#include "Demos/Panels/VUIPanelChild.h"

#include "Demos/Panels/VUIFixPanel.h"
#include "Demos/Panels/VUIPanel.h"

void VUIPanelChild::Open(float closeTime) {
    VUIMaster::Open(closeTime);
    if (VUIPanel* root = VUIPanel::instance.Get()) root->activePanel = this;
}

void VUIPanelChild::AnimationBegin() {
    VUIMaster::AnimationBegin();
    VUIFixPanel::FixOpen(Id);
}
