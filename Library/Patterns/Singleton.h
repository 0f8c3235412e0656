#pragma once
// A component of which one instance is found or made on demand.
//
//   class Dispatcher : public Core::Patterns::Singleton<Dispatcher> { ... };
//   Dispatcher& d = Dispatcher::Instance();   // the scene's one, or a new object named after
//                                             // the type ("Core.Threading.MainThreadDispatcher")
//
// A second component of the type destroys itself (only the component; its object stays). The
// instance is not kept across scene loads.
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "Core/Patterns/ClaimInstance.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"

namespace Core::Patterns {

// The full name of a type with '.' between its namespaces.
template <class T>
std::string FullTypeName() {
    int status = 0;
    char* raw = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : typeid(T).name();
    std::free(raw);
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at)) name.replace(at, 2, ".");
    return name;
}

template <class T>
class Singleton : public Engine::Component {
public:
    static T& Instance() {
        if (T* live = _instance.Get()) return *live;
        for (Engine::Component* c : Engine::App::Current().AllComponents()) {
            T* t = dynamic_cast<T*>(c);
            if (t && !t->GetSceneObject().IsDestroyed() && t->GetSceneObject().ActiveInHierarchy()) {
                _instance = t;
                return *t;
            }
        }
        T* made = Engine::SceneObject::Create(FullTypeName<T>())->template AddComponent<T>();
        _instance = made;
        return *made;
    }
    static bool HasInstance() { return static_cast<bool>(_instance); }

protected:
    // The instance is claimed on demand (Instance()), not at creation; a copy made while one
    // is claimed removes only itself, as ClaimInstance's Remove::Component does.
    void OnCreate() override {
        if (AnotherHolds(_instance, *static_cast<T*>(this))) Engine::Component::Destroy(this);
    }

private:
    static inline Engine::Ref<T> _instance;
};

}  // namespace Core::Patterns
