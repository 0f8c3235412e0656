/*
 * Covers popups from registration to closing: chained setters for the texts, callbacks that
 * receive an answer, and end listeners that last for one close or for many. Popups are added
 * before Begin, which hides and registers them, and each open or close is followed by a Run long
 * enough for its animation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Log/Log.h"
#include "PanelFixture.h"

using namespace PanelTests;
using Result = VUIPopupChild::CallbackResult;

namespace {

class PopupTest : public PanelFixture {
protected:
    PopupTest() {
        popup = AddPopup("message");
        Begin();
    }

    Text* TextNamed(const char* name) const {
        Transform* found = popup->GetTransform().Find(std::string(VUIPopupChild::BackgroundName) + "/" + name);
        return found ? found->GetSceneObject().GetComponent<Text>() : nullptr;
    }

    VUIPopupChild* popup = nullptr;
};

}  // namespace

TEST_F(PopupTest, RootHidesAndRegistersItsPopups) {
    EXPECT_EQ(VUIPopup::Get("message"), popup);
    EXPECT_EQ(VUIPopup::Get("other"), nullptr);
    EXPECT_EQ(popup->GetTransform().localScale, Vec3(0.0f));
}

TEST_F(PopupTest, SettersChainAndWriteTheTextsUnderTheBackground) {
    // The texts are written at once, while the opening animation is still to run.
    VUIPopupChild* chained = popup->OnOpen()->SetTitle("Quit?")->SetText("Progress is kept.");
    EXPECT_EQ(chained, popup);
    EXPECT_EQ(TextNamed("Title")->text, "Quit?");
    EXPECT_EQ(TextNamed("Body")->text, "Progress is kept.");
    Run(AnimationDone);
    EXPECT_EQ(popup->GetTransform().localScale, Vec3(1.0f));
    EXPECT_TRUE(Interactable(popup));
}

TEST_F(PopupTest, AnswerCallsEveryCallbackInOrderOnceAndCloses) {
    popup->OnOpen();
    Run(AnimationDone);
    std::vector<int> calls;
    // The tens digit tells which callback ran and the units digit which result it got, so answer 1
    // gives 11 and then 21.
    popup->AddCallback([&](Result r) { calls.push_back(10 + static_cast<int>(r)); })
        ->AddCallback([&](Result r) { calls.push_back(20 + static_cast<int>(r)); });
    popup->CallbackInvoke(1);
    EXPECT_EQ(calls, (std::vector<int>{11, 21}));
    EXPECT_TRUE(popup->callback.empty());
    Run(AnimationDone);
    EXPECT_EQ(popup->GetTransform().localScale, Vec3(0.0f));

    // The first answer emptied the list, so a second one reaches nobody and the count stays at 2.
    popup->CallbackInvoke(0);
    EXPECT_EQ(calls.size(), 2u) << "answered callbacks are gone";
}

TEST_F(PopupTest, ClosingRaisesOnEndTwiceAndTheOneShotListenersOnce) {
    int ends = 0;
    int oneShot = 0;
    popup->onEnd.AddListener([&] { ++ends; });
    popup->OnOpen()->AddOnEndCallback([&] { ++oneShot; });
    Run(AnimationDone);
    popup->Close();
    Run(AnimationDone);
    // A popup close raises onEnd twice, but the one-shot listeners are dropped after they run, so
    // the second raise finds none.
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(oneShot, 1);
    EXPECT_FALSE(popup->dynamicOnEnd.HasListeners());

    popup->OnOpen();
    Run(AnimationDone);
    popup->Close();
    Run(AnimationDone);
    EXPECT_EQ(ends, 4);
    EXPECT_EQ(oneShot, 1);
}

TEST_F(PanelFixture, PopupTakesTheLastTextOfEachTypeUnderItsBackgroundOnly) {
    VUIPopupChild* popup = AddPopup("confirm");
    Transform& background = *popup->GetTransform().Find(VUIPopupChild::BackgroundName);
    // Added after the title made by AddPopup, so it is the last of its type and takes the text.
    Text* laterTitle = AddText(background, "Later title", VUITextType::title);
    // Its type matches but it is a sibling of the background, not a child, so it must stay empty.
    Text* outside = AddText(popup->GetTransform(), "Outside", VUITextType::text);
    Begin();
    popup->SetTitle("T")->SetText("B");
    EXPECT_EQ(laterTitle->text, "T");
    EXPECT_EQ(outside->text, "");
    EXPECT_EQ(background.Find("Body")->GetSceneObject().GetComponent<Text>()->text, "B");
}

TEST_F(PanelFixture, PopupWithoutABackgroundWarnsAndIgnoresTexts) {
    // Capturing starts before Begin, during which the warning is logged.
    Engine::Log::Capture log;
    VUIPopupChild* bare = Screen<VUIPopupChild>(popups->GetTransform(), "bare", AnimationType::popup);
    Begin();
    EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "Panel-Background"), 1);
    EXPECT_EQ(bare->SetTitle("T")->SetText("B"), bare);
}
