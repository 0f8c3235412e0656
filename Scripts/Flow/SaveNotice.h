#pragma once
// The one calm notice that this run plays without saving (a second game on the save folder, a
// folder that cannot be written, a save that cannot be read, a full disk): shown once per run,
// for ShowSeconds, over the top of the level, never in the way of a tap. The log says the rest.
//
//   auto* notice = noticeObject->AddComponent<SaveNotice>();
//   notice->panel = noticeObject;  notice->text = label;
#include <string>

#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Store/Store.h"
#include "Engine/UI/Graphic.h"

class SaveNotice : public Engine::Component {
public:
    static constexpr float ShowSeconds = 5.0f;

    Engine::Ref<Engine::SceneObject> panel;
    Engine::Ref<Engine::Text> text;

    static std::string Message(Engine::Store::NotSaving why);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    Engine::Routine HideLater();
};
