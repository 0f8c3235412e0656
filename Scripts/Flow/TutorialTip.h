#pragma once
// The card that opens a stage: the first level of a stage (the level file carries a "tip") shows
// the stage's name and its one-line tip over the dimmed board, the first time only. A tap
// anywhere closes it, and the board does not see that tap. Whether it was shown is kept in the
// store under "tipShown_<stage>" (the stage name in lower case, runs of other characters as "_"),
// written when the card opens, so a game killed under the card does not show it again.
//
//   auto* tip = cardHost->AddComponent<TutorialTip>();
//   tip->stage = level.stage;  tip->tip = level.tip;
//   tip->card = cardObject;  tip->titleText = title;  tip->bodyText = body;
//   tip->Dismiss();          // the card's full-screen button calls this
#include <string>

#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"

class TutorialTip : public Engine::Component {
public:
    static constexpr float ShowDelay = 0.4f;      // once the board has settled
    static constexpr float MinShowTime = 0.5f;    // a tap already on its way does not close it
    static constexpr const char* KeyPrefix = "tipShown_";

    std::string stage;
    std::string tip;
    Engine::Ref<Engine::SceneObject> card;
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> bodyText;

    static std::string ShownKey(const std::string& stage);
    bool Open() const { return card && card->ActiveSelf(); }
    void Dismiss();
    // The tip whose card is open now, if any: Escape closes it before anything else.
    static TutorialTip* OpenCard();

protected:
    void OnStart() override;

private:
    static Engine::Ref<TutorialTip> shown_;
    Engine::Routine ShowOnce();
    double shownAt_ = -1.0;
};
