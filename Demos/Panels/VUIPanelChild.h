#pragma once
// A panel of the panel root (VUIPanel), addressed by its Id. Opening it makes it the root's
// active panel; once it is open the fixed overlays that list its Id show and the rest hide.
#include <string>

#include "Demos/Panels/VUIMaster.h"

class VUIPanelChild : public VUIMaster {
public:
    std::string backId;  // a scene may set it; no code reads it

    void Open(float closeTime) override;
    void AnimationBegin() override;
};
