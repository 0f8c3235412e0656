/*
 * Builds the panels demo scene in code: a backdrop on one canvas, and on a second one the
 * overlays, two panels, a row of buttons and a popup. Small helpers make one element under a given
 * parent, and larger ones combine them. Panels, overlays and the popup are tied together by id
 * strings, not pointers, so an id must be the same where it is set and where it is looked up.
 * Presses go through VUIPanel::Open and VUIPopup::Get, and the popup's answer returns through a
 * callback that writes to a label on the home panel.
 */
#include "Demos/PanelsDemoScene.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "Engine/Log/Log.h"
#include "Engine/Math/Color.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Demos/Panels/Sample.h"
#include "Demos/Panels/VCanvas.h"
#include "Demos/Panels/VUIFix.h"
#include "Demos/Panels/VUIFixPanel.h"
#include "Demos/Panels/VUIPanel.h"
#include "Demos/Panels/VUIPanelChild.h"
#include "Demos/Panels/VUIPopup.h"
#include "Demos/Panels/VUIPopupChild.h"
#include "Demos/Panels/VUISetText.h"

namespace Strongbox {

namespace {

using namespace Engine;

// ---- Interface building blocks ---------------------------------------------------------------

// An element of `size` placed by its anchors (both at `anchor`) and its anchored position.
RectTransform* Place(SceneObject* o, Vec2 anchor, Vec2 size, Vec2 position) {
    auto* rect = o->AddComponent<RectTransform>();
    // With both anchors on one point the element does not stretch with its parent, so sizeDelta is
    // its full size.
    rect->SetAnchors(anchor, anchor);
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return rect;
}

// Makes a child that covers its parent. The group roots use it so that anchors inside them still
// refer to the whole canvas.
SceneObject* Filled(Transform& parent, const char* name) {
    SceneObject* o = SceneObject::Create(name, &parent);
    o->AddComponent<RectTransform>()->StretchToParent();
    return o;
}

// Returns the image rather than the scene object: callers use it as a button's face and reach the
// object and its transform through it.
Image* Box(Transform& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position, Color color) {
    SceneObject* o = SceneObject::Create(name, &parent);
    Place(o, anchor, size, position);
    auto* image = o->AddComponent<Image>();
    image->color = color;
    return image;
}

// The anchor is fixed at the parent's middle, so `position` is an offset from there, with positive
// y upwards.
Text* Label(Transform& parent, const char* name, const std::string& text, Vec2 position, float fontSize,
            Color color = Color::White(), Vec2 size = {900, 140}) {
    SceneObject* o = SceneObject::Create(name, &parent);
    Place(o, {0.5f, 0.5f}, size, position);
    auto* label = o->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    return label;
}

Button* LabelledButton(Transform& parent, const char* name, const std::string& text, Vec2 anchor, Vec2 position,
                       Color color) {
    Image* face = Box(parent, name, anchor, {300, 150}, position, color);
    auto* button = face->GetSceneObject().AddComponent<Button>();
    button->targetGraphic = face;
    // The label gets the face's own size; the default width of 900 would reach far beyond a 300
    // wide button and over its neighbours.
    Label(face->GetTransform(), "Label", text, {0, 0}, 52, Color::White(), {300, 150});
    return button;
}

// The panels demo's pieces.

namespace DemoColor {
constexpr Color Backdrop = Color::FromHex(0x1d2333ff);
constexpr Color Bar = Color::FromHex(0x2b3147ff);
constexpr Color Home = Color::FromHex(0x3a7bd5ff);
constexpr Color Shop = Color::FromHex(0x2f9e6eff);
constexpr Color Ribbon = Color::FromHex(0xe8a33dff);
constexpr Color Card = Color::FromHex(0xf4f1eaff);
constexpr Color Ink = Color::FromHex(0x2b3147ff);
constexpr Color Yes = Color::FromHex(0x2f9e6eff);
constexpr Color No = Color::FromHex(0xc8553dff);
// Black at 55 percent opacity, so what lies behind an open popup stays visible.
constexpr Color Dim = Color(0, 0, 0, 0.55f);
}  // namespace DemoColor

// Taken from Sample instead of being spelled out again, so the buttons here and the Sample
// component cannot drift apart when an id changes.
constexpr const char* HomeId = Sample::FirstPanelId;
constexpr const char* ShopId = Sample::SecondPanelId;
constexpr const char* MessageId = Sample::PopupId;

// A panel: a coloured card in the middle of the screen with a title and a line of help, so the
// overlays above and below it stay in sight.
VUIPanelChild* DemoPanel(Transform& root, const char* id, AnimationType type, const char* title, Color color,
                         const char* help) {
    // The id doubles as the object's name, but panels are opened by the Id field set below.
    SceneObject* o = Filled(root, id);
    o->AddComponent<CanvasGroup>();
    auto* panel = o->AddComponent<VUIPanelChild>();
    panel->Id = id;
    panel->animationType = type;
    Image* card = Box(o->GetTransform(), "Card", {0.5f, 0.5f}, {900, 1300}, {0, 40}, color);
    Label(card->GetTransform(), "Title", title, {0, 480}, 110);
    // 820 on a card 900 wide leaves a margin of 40 on both sides.
    Label(card->GetTransform(), "Help", help, {0, 0}, 50, Color::White(), {820, 600});
    return panel;
}

// Makes an overlay hung from the top edge; the caller sets its height and offset afterwards.
// `panelIds` names the panels it is shown with.
VUIFix* DemoOverlay(Transform& root, const char* id, std::vector<std::string> panelIds) {
    SceneObject* o = SceneObject::Create(id, &root);
    auto* rect = o->AddComponent<RectTransform>();
    // The anchors span the top edge, so sizeDelta.x is added to the parent's width while
    // sizeDelta.y is the plain height. With the pivot on the top edge too, a negative y position
    // moves the overlay down by that much.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->pivot = {0.5f, 1.0f};
    o->AddComponent<CanvasGroup>();
    auto* fix = o->AddComponent<VUIFix>();
    fix->fixPanelId = id;
    fix->panelIDs = std::move(panelIds);
    return fix;
}

void DemoOverlays(Transform& canvas) {
    SceneObject* root = Filled(canvas, "Overlays");
    root->AddComponent<VUIFixPanel>();

    // Listed for both panels, so the bar stays when the demo switches between them.
    VUIFix* bar = DemoOverlay(root->GetTransform(), "TopBar", {HomeId, ShopId});
    RectTransform* barRect = bar->GetComponent<RectTransform>();
    barRect->sizeDelta = {0, 220};
    barRect->SetAnchoredPosition({0, 0});
    Image* barImage = bar->GetSceneObject().AddComponent<Image>();
    barImage->color = DemoColor::Bar;
    Label(bar->GetTransform(), "Caption", "Panels and popups", {0, 0}, 64);

    VUIFix* ribbon = DemoOverlay(root->GetTransform(), "ShopRibbon", {ShopId});
    RectTransform* ribbonRect = ribbon->GetComponent<RectTransform>();
    // A width of -360 makes the ribbon 180 narrower than the canvas at both ends. Its top sits at
    // -230, which leaves a gap of 10 below the 220 high bar; change the bar's height and this
    // offset has to follow.
    ribbonRect->sizeDelta = {-360, 110};
    ribbonRect->SetAnchoredPosition({0, -230});
    Image* ribbonImage = ribbon->GetSceneObject().AddComponent<Image>();
    ribbonImage->color = DemoColor::Ribbon;
    Label(ribbon->GetTransform(), "Caption", "Shop overlay", {0, 0}, 50);
}

// The popup "message": a dimmed screen with a card holding the title, the text and the answers.
VUIPopupChild* DemoPopup(Transform& canvas) {
    SceneObject* root = Filled(canvas, "Popups");
    root->AddComponent<VUIPopup>();

    SceneObject* o = Filled(root->GetTransform(), MessageId);
    o->AddComponent<CanvasGroup>();
    // The dimming image sits on the popup's own filled object, so it covers the screen and belongs
    // to the popup rather than to the scene.
    o->AddComponent<Image>()->color = DemoColor::Dim;
    auto* popup = o->AddComponent<VUIPopupChild>();
    popup->Id = MessageId;
    popup->animationType = AnimationType::popup;

    // Named through the popup class's constant rather than a literal, so the name follows any
    // change made there.
    Image* card = Box(o->GetTransform(), VUIPopupChild::BackgroundName, {0.5f, 0.5f}, {860, 720}, {0, 0},
                      DemoColor::Card);
    Transform& c = card->GetTransform();
    // Both texts start empty and are told apart by textType alone, not by object name. Swapping
    // the two values would put the question in the title's place.
    Label(c, "Title", "", {0, 250}, 80, DemoColor::Ink)->GetSceneObject().AddComponent<VUISetText>()->textType =
        VUITextType::title;
    Label(c, "Text", "", {0, 60}, 56, DemoColor::Ink)->GetSceneObject().AddComponent<VUISetText>()->textType =
        VUITextType::text;
    // The listeners hold a Ref and test it on a press, so a popup that has been destroyed in the
    // meantime is skipped instead of being reached through a stale pointer.
    Ref<VUIPopupChild> self = popup;
    // The buttons are 300 wide and centred 180 to either side, so they end at -30 and 30 and leave
    // a gap of 60.
    LabelledButton(c, "Yes", "Yes", {0.5f, 0.5f}, {-180, -220}, DemoColor::Yes)->onClick.AddListener([self] {
        if (self) self->CallbackInvoke(static_cast<int>(VUIPopupChild::CallbackResult::yes));
    });
    LabelledButton(c, "No", "No", {0.5f, 0.5f}, {180, -220}, DemoColor::No)->onClick.AddListener([self] {
        if (self) self->CallbackInvoke(static_cast<int>(VUIPopupChild::CallbackResult::no));
    });
    return popup;
}

// The buttons along the bottom do what the keys A, S and W do; the message's answer shows on the
// home panel.
void DemoButtons(Transform& canvas, Text* answer) {
    SceneObject* bar = Filled(canvas, "Buttons");
    Transform& b = bar->GetTransform();
    const Vec2 bottom{0.5f, 0.0f};
    // The three buttons stand 340 apart and are 300 wide, which leaves 40 between neighbours.
    LabelledButton(b, "HomeButton", "Home", bottom, {-340, 170}, DemoColor::Home)->onClick.AddListener([] {
        VUIPanel::Open(HomeId);
    });
    LabelledButton(b, "ShopButton", "Shop", bottom, {0, 170}, DemoColor::Shop)->onClick.AddListener([] {
        VUIPanel::Open(ShopId);
    });
    Ref<Text> answerText = answer;
    LabelledButton(b, "MessageButton", "Message", bottom, {340, 170}, DemoColor::Ribbon)->onClick.AddListener([answerText] {
        // Looked up on every press, not when the button is built. That is why the buttons can be
        // created before the popup; with no popup under this id a press does nothing.
        VUIPopupChild* popup = VUIPopup::Get(MessageId);
        if (!popup) return;
        popup->OnOpen()->SetTitle("A question")->SetText("Keep this answer?")->AddCallback(
            [answerText](VUIPopupChild::CallbackResult result) {
                // The answer label may be gone when the reply arrives, so it is checked first. Any
                // result other than yes is shown as "Answer: no".
                if (Text* text = answerText.Get())
                    text->text = result == VUIPopupChild::CallbackResult::yes ? "Answer: yes" : "Answer: no";
            });
    });
}

}  // namespace

void BuildPanelsDemo(Scene&) {
    // The backdrop has a canvas of its own, below the main one: the overlay root moves itself
    // behind its siblings, so a backdrop among them would cover the overlays.
    SceneObject* backdrop = SceneObject::Create("Backdrop");
    backdrop->AddComponent<Canvas>()->sortingOrder = -1;
    backdrop->AddComponent<RectTransform>();
    backdrop->AddComponent<Image>()->color = DemoColor::Backdrop;
    // The backdrop has no parent to stretch to, so it is given the canvas reference size outright.
    backdrop->GetComponent<RectTransform>()->sizeDelta = {Canvas::ReferenceWidth, Canvas::ReferenceHeight};

    SceneObject* canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<VCanvas>();
    Transform& canvas = canvasObject->GetTransform();

    DemoOverlays(canvas);

    SceneObject* panels = Filled(canvas, "Panels");
    // The start panel is named by id before the panels exist; one of the children added below has
    // to carry that id.
    panels->AddComponent<VUIPanel>()->startPanel = HomeId;
    VUIPanelChild* home = DemoPanel(panels->GetTransform(), HomeId, AnimationType::alpha, "Home", DemoColor::Home,
                                    "A: home   S: shop\nW: message   Q: restart");
    DemoPanel(panels->GetTransform(), ShopId, AnimationType::horizontal, "Shop", DemoColor::Shop,
              "Slides in along its y axis;\nthe ribbon above shows with it.");
    // The lookup depends on DemoPanel naming its card "Card", so rename both together. At 450
    // below the middle, the label stays inside the 1300 high card, whose lower edge is at 650.
    Text* answer = Label(home->GetTransform().Find("Card")->GetSceneObject().GetTransform(), "Answer", "", {0, -450},
                         56);

    // Needs the answer label, so it comes after the home panel is built.
    DemoButtons(canvas, answer);
    DemoPopup(canvas);

    // Added last, on an object of its own, when the panels and the popup it works with are already
    // in place.
    SceneObject::Create("Sample")->AddComponent<Sample>();
}


}  // namespace Strongbox
