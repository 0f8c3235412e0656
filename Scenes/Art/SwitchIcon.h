#pragma once
// A settings row's icon that shows its switch's state: the speaker silent, the note or the phone
// struck through while the switch is off. It follows the toggle however it was set (a tap, or
// the stored setting applied without notice when the level starts).
//
//   auto* icon = rowObject->AddComponent<Art::SwitchIcon>();
//   icon->toggle = audioToggle;  icon->image = iconImage;
//   icon->on = Pictures().speaker;  icon->off = Pictures().speakerOff;
#include <memory>

#include "Engine/Render/Texture.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Graphic.h"

namespace Art {

class SwitchIcon : public Engine::Component {
public:
    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<Engine::Image> image;
    std::shared_ptr<Engine::Sprite> on;
    std::shared_ptr<Engine::Sprite> off;

protected:
    void OnLateUpdate() override;
};

}  // namespace Art
