#pragma once
// The notice that this run plays without saving, laid out on a level's overlay: a translucent
// pill under the bundle bar that presses go through, hidden until the store says so.
//
//   SaveNoticeView::Build(overlayTransform);
#include "Engine/Scene/Transform.h"

namespace SaveNoticeView {

void Build(Engine::Transform& overlay);

}  // namespace SaveNoticeView
