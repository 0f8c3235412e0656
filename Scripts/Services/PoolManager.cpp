/*
 * Builds a queue of inactive copies for each configured tag at creation, then hands objects out
 * from the front and takes them back at the end. GetPoolObject takes a queued copy or has MakeCopy
 * produce one, places it and may schedule its return; the delayed routines end in ReleaseObject,
 * like a direct release. poolDictionary and parents_ share the tag as key and are filled in
 * OnCreate, so that must run before the first request.
 */
#include "Scripts/Services/PoolManager.h"

#include "Core/Patterns/ClaimInstance.h"
#include "Engine/Log/Log.h"

using namespace Engine;

Ref<PoolManager> PoolManager::Instance;

void PoolManager::OnCreate() {
    // The object stays; only this second manager goes.
    if (!Core::Patterns::ClaimInstance(Instance, *this, Core::Patterns::Keep::ThisScene, Core::Patterns::Remove::Component))
        return;
    poolDictionary.clear();
    for (const Pool& pool : pools) {
        if (poolDictionary.count(pool.tag)) {
            Log::Error("pool tag \"{}\" is configured twice; the pools after it are not built", pool.tag);
            break;
        }
        SceneObject* parent = SceneObject::Create(pool.tag);
        parents_[pool.tag] = parent;
        auto& queue = poolDictionary[pool.tag];
        for (int i = 0; i < pool.size; ++i)
            if (SceneObject* copy = MakeCopy(pool, &parent->GetTransform())) {
                // Switched off before it is queued, since GetPoolObject switches an object on as
                // it takes it out.
                copy->SetActive(false);
                queue.emplace_back(copy);
            }
    }
}

SceneObject* PoolManager::MakeCopy(const Pool& pool, Transform* parent) {
    // An entry without a template gives nullptr: its queue starts empty, and GetPoolObject returns
    // nullptr as well.
    SceneObject* copy = pool.templateObject ? pool.templateObject() : nullptr;
    if (copy) copy->GetTransform().SetParent(parent, false);
    return copy;
}

SceneObject* PoolManager::GetPoolObject(const std::string& tag, Vec3 position, Quat rotation, bool returnObject,
                                        float returnTime) {
    const Pool* pool = FindPool(tag);
    if (!pool) {
        Log::Warning("{}", UnknownTagWarning);
        return nullptr;
    }
    SceneObject* obj = nullptr;
    auto queue = poolDictionary.find(tag);
    // A copy deleted while idle (its parent went with a scene) is skipped, not handed out.
    while (queue != poolDictionary.end() && !queue->second.empty() && !obj) {
        obj = queue->second.front().Get();
        queue->second.pop_front();
    }
    if (obj) {
        obj->SetActive(true);
    } else {
        // Dry: one more copy, which joins the queue when it is released.
        SceneObject* parent = PoolParent(tag);
        obj = MakeCopy(*pool, parent ? &parent->GetTransform() : nullptr);
        if (!obj) return nullptr;
    }
    obj->GetTransform().SetPosition(position);
    obj->GetTransform().SetRotation(rotation);
    // Either condition is enough. An entry returnTime of 5 with returnObject false brings the copy
    // back after DefaultReturnTime, 1 s; returnObject true with returnTime 3 brings it back after
    // 3 s.
    if (pool->returnTime != 0.0f || returnObject) ReturnObjectToPool(*pool, tag, obj, returnObject, returnTime);
    return obj;
}

void PoolManager::ReturnObjectToPool(const Pool&, const std::string& tag, SceneObject* obj, bool customReturnTime,
                                     float returnTime) {
    // The entry's own return time only switches the return on; the delay is then the default.
    StartRoutine(ReturnObjectRoutine(tag, obj, customReturnTime ? returnTime : DefaultReturnTime));
}

// The tag is copied and the object held by Ref because the routine outlives the call that started
// it. The object may be deleted during the wait, hence the test afterwards.
Routine PoolManager::ReturnObjectRoutine(std::string tag, Ref<SceneObject> obj, float delay) {
    co_await WaitRealSeconds{delay};  // also while the game is paused
    if (obj) ReleaseObject(tag, obj.Get(), false);
}

void PoolManager::ReleaseObject(const std::string& tag, SceneObject* obj, bool isActive) {
    auto queue = poolDictionary.find(tag);
    if (!obj) return;
    if (queue == poolDictionary.end()) {
        Log::Error("no pool \"{}\" to release {} to", tag, obj->Name());
        return;
    }
    // Nothing here checks whether the object is already queued; a second release would let two
    // requests receive the same object.
    queue->second.emplace_back(obj);
    obj->SetActive(isActive);
}

void PoolManager::StartReleaseObjectInTime(const std::string& tag, SceneObject* obj, float releaseTime, bool isActive) {
    StartRoutine(ReleaseObjectInTime(tag, obj, releaseTime, isActive));
}

Routine PoolManager::ReleaseObjectInTime(std::string tag, Ref<SceneObject> obj, float releaseTime, bool isActive) {
    // Scaled time, unlike ReturnObjectRoutine: this wait stands still while the game's time does.
    co_await WaitSeconds{releaseTime};
    if (obj) ReleaseObject(tag, obj.Get(), isActive);
}

const PoolManager::Pool* PoolManager::FindPool(const std::string& tag) const {
    // The returned pointer leads into pools, so it holds only until that vector changes.
    for (const Pool& pool : pools)
        if (pool.tag == tag) return &pool;
    return nullptr;
}

SceneObject* PoolManager::PoolParent(const std::string& tag) const {
    auto it = parents_.find(tag);
    return it == parents_.end() ? nullptr : it->second.Get();
}
