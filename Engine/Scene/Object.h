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
#include <cstdint>
#include <type_traits>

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
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // Two handles are equal when they name the same live object, or are both empty.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace Engine
