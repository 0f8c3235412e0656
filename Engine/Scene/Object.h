#pragma once
// Objects and the weak handles that know when their object is gone.
//
// Every scene object and every component is an Object: on construction it takes a slot in one
// registry, and on deletion the slot's generation moves on. A Ref<T> remembers the pointer, the
// slot and the generation, so once its object is deleted it reads as empty:
//
//   static Ref<GridManager> Instance;      // a manager's "live instance"
//   if (Instance) Instance->AddGrid(this); // false once the scene that held it is gone
//
// Deletion happens at the end of the frame in which the object was destroyed (see App.h), so a
// Ref stays valid for the rest of that frame. No reference counting: a Ref never keeps an
// object alive.
//
// Test a Ref before you use it: in a debug build `->` and `*` on an empty or dead handle stop
// the game with the name of the object it pointed at ("dead handle to 'Cell 6,16' (Grid)");
// a release build gives nullptr as before.
//
// The object table belongs to the main thread: objects are made, deleted and looked up (every
// Ref test) only there. Worker jobs hand results back through the main-thread dispatcher.
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t Slot() const { return slot_; }
    uint32_t Generation() const { return generation_; }

    // True while the object in this slot is the one that had this generation.
    static bool IsAlive(uint32_t slot, uint32_t generation);

    // Debug builds: stops the game, naming the object a used empty or dead handle pointed at.
    [[noreturn]] static void FailDeadHandle(uint32_t slot, uint32_t generation, const std::type_info& type);
    // The name a dead handle's message gives for this object (kept only in debug builds): a
    // scene object's name, which its components share.
    void SetHandleName(std::string_view name);

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* object = nullptr) {
        ptr_ = object;
        if (object) {
            const Object* base = object;
            slot_ = base->Slot();
            generation_ = base->Generation();
        } else {
            slot_ = generation_ = 0;
        }
    }

    // The object, or nullptr once it has been deleted.
    T* Get() const { return ptr_ && Object::IsAlive(slot_, generation_) ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    // Two handles are equal when they name the same live object, or are both empty.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* Checked() const {
        T* live = Get();
#ifndef NDEBUG
        if (!live) Object::FailDeadHandle(slot_, generation_, typeid(T));
#endif
        return live;
    }

    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace Engine
