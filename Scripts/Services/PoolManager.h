#pragma once
// Tagged pools of ready-made, inactive copies of template objects, so the reward fly-ins need
// not make and delete an object for every flying icon. One per scene that uses pools; it dies
// with its scene.
//
//   pool->pools.push_back({"coinImage", MakeCoinIcon, 10, 0.0f});      // before the scene starts
//   SceneObject* coin = PoolManager::Instance->GetPoolObject("coinImage", at, Quat(1, 0, 0, 0), false, 1);
//   PoolManager::Instance->ReleaseObject("coinImage", coin, false);     // back, switched off
//
// Each queue hands out the oldest released object first. An empty queue makes a fresh copy under
// the pool's parent object (named like the tag); the copy joins the queue when it is released.
// Handed-out objects are not tracked, so each is released exactly once: by its user, or by the
// automatic return (real time) when the request or the pool's entry asks for one.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Engine/Math/Math.h"
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"
#include "Scripts/Board/ObjectTemplate.h"

class PoolManager : public Engine::Component {
public:
    static constexpr float DefaultReturnTime = 1.0f;  // the automatic return when no custom delay is asked for
    static constexpr const char* UnknownTagWarning = "Check out the tag of the object";

    struct Pool {
        std::string tag;
        ObjectTemplate templateObject;
        int size = 0;
        float returnTime = 0.0f;  // non-zero: everything handed out also comes back by itself
    };

    static Engine::Ref<PoolManager> Instance;
    std::vector<Pool> pools;
    std::map<std::string, std::deque<Engine::Ref<Engine::SceneObject>>> poolDictionary;

    // The object at the front of the tag's queue (or a fresh copy), active, placed at `position`
    // and `rotation`; nullptr (and a warning) for a tag no entry has.
    Engine::SceneObject* GetPoolObject(const std::string& tag, Engine::Vec3 position, Engine::Quat rotation,
                                       bool returnObject, float returnTime);
    void ReturnObjectToPool(const Pool& pool, const std::string& tag, Engine::SceneObject* obj, bool customReturnTime,
                            float returnTime);
    // Back at the end of the tag's queue; it keeps its parent, position and scale.
    void ReleaseObject(const std::string& tag, Engine::SceneObject* obj, bool isActive);
    void StartReleaseObjectInTime(const std::string& tag, Engine::SceneObject* obj, float releaseTime, bool isActive);
    const Pool* FindPool(const std::string& tag) const;

    // The parent object of a pool's copies (named like its tag), or nullptr.
    Engine::SceneObject* PoolParent(const std::string& tag) const;

protected:
    void OnCreate() override;

private:
    Engine::Routine ReturnObjectRoutine(std::string tag, Engine::Ref<Engine::SceneObject> obj, float delay);
    Engine::Routine ReleaseObjectInTime(std::string tag, Engine::Ref<Engine::SceneObject> obj, float releaseTime,
                                        bool isActive);
    Engine::SceneObject* MakeCopy(const Pool& pool, Engine::Transform* parent);

    std::map<std::string, Engine::Ref<Engine::SceneObject>> parents_;
};
