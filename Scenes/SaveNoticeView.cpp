#include "Scenes/SaveNoticeView.h"

#include "Engine/Scene/SceneObject.h"
#include "Scenes/InterfaceKit.h"
#include "Scripts/Flow/SaveNotice.h"

namespace SaveNoticeView {

namespace {
using namespace Engine;
using namespace Strongbox::Ui;

constexpr Vec2 NoticeSize{940.0f, 130.0f};
constexpr Vec2 NoticePosition{0.0f, -430.0f};  // under the level number and the bundle bar
}  // namespace

void Build(Transform& overlay) {
    // The component sits on a host that stays active: hiding the pill must not stop its clock.
    RectTransform* host = Element(overlay, "SaveNotice", Top, NoticeSize, NoticePosition);
    RectTransform* pill = Stretch(host->GetTransform(), "SaveNoticePanel");
    AddDecal(*pill, Pictures().pill, UiColor::Shade, true);
    RectTransform* label = Element(pill->GetTransform(), "SaveNoticeText", Center, {900.0f, 120.0f}, {0.0f, 2.0f});
    auto* notice = host->GetSceneObject().AddComponent<SaveNotice>();
    notice->panel = &pill->GetSceneObject();
    notice->text = AddOutlinedText(*label, "", 40.0f, UiColor::White);
}

}  // namespace SaveNoticeView
