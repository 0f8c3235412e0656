#pragma once
// Each key value's own mark: the raised ring round the number on a key's face takes a shape of
// that value (a circle for 0, a square for 1, a triangle for 2, ...), so values read apart by
// shape as well as by number and hue, for players who do not see every hue and on small keys.
//
//   auto mesh = Art::KeyMeshFor(5);               // the key piece with value 5's mark
//   auto* mark = keyObject->AddComponent<Art::ValueMark>();
//   mark->renderer = look.renderer;               // follows the value the key's body shows
//
// The game changes a key's value by giving it the materials of the new value (a merge); the
// mark follows: it reads which value's body the key wears and puts that value's piece on.
#include <memory>
#include <string_view>
#include <vector>

#include "Engine/Math/Math.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/Component.h"

namespace Art {

// The mark's outline round the face's middle (x to the right, y away from the camera), closed:
// the last point is the first.
std::vector<Engine::Vec2> MarkOutline(int value);
std::string_view MarkName(int value);
// The key piece of a value, its ring in that value's shape (made once per value).
std::shared_ptr<Engine::Mesh> KeyMeshFor(int value);
// The value whose materials a key body wears, by its name; -1 when it is none of the palette's.
int ValueOfBody(const Engine::Material* body);

class ValueMark : public Engine::Component {
public:
    Engine::Ref<Engine::MeshRenderer> renderer;
    int Shown() const { return shown_; }

protected:
    void OnLateUpdate() override;

private:
    int shown_ = -1;
};

}  // namespace Art
