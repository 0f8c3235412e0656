#pragma once
// Drawn interface elements: images and texts. A graphic with raycastTarget takes presses that
// land on its rect (when its canvas groups let it), so nothing behind it sees them, even at
// alpha 0. Images and texts are plain data: the platform draws them from UISystem::DrawOrder()
// with EffectiveColor() on the corners of Rect()->WorldCorners().
//
//   auto* image = obj->AddComponent<Image>();   // needs a RectTransform on the same object
//   image->color = Color::FromHex(0x2E7D32ff);
#include <memory>
#include <string>

#include "Engine/Math/Color.h"
#include "Engine/Scene/Component.h"

namespace Engine {

struct Sprite;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* Rect() const;
    // Colour with the alpha of every canvas group above multiplied in (and the dimming of a
    // control that is not interactable, when this is its targetGraphic).
    Color EffectiveColor() const;
    // Opacity of the canvas groups above (1 when none).
    float GroupAlpha() const;
    bool GroupsInteractable() const;
    bool GroupsBlockRaycasts() const;

private:
    friend class Selectable;
    Color tint_ = Color::White();  // set by the control that targets this graphic
};

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;  // none: a plain rectangle of the colour
    ImageType type = ImageType::Simple;
    float fillAmount = 1.0f;  // Filled: share shown from the left
    bool preserveAspect = false;
};

enum class TextAlign { Left, Center, Right };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 60.0f;  // reference units
    bool bold = true;
    TextAlign align = TextAlign::Center;
    Color outlineColor = Color::Clear();  // alpha 0: no outline
    float outlineWidth = 4.0f;            // reference units
};

}  // namespace Engine
