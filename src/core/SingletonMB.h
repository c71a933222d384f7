#pragma once

#include <atomic>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/content/TypeName.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"

namespace game {

// Base of every manager and screen: one component of class T per scene, reached through T::Instance()
// rather than through references wired between objects. T is the concrete class itself
// (`class GameManager : public SingletonMB<GameManager>`).
//
// The lookup finds the component in a World's scene (the given one, or the thread's current World),
// inactive ones included, so a hidden screen is still reachable. Components pass their own World
// (`T::Instance(world())`) so that the answer never depends on which World is current. An instance that has
// been destroyed counts as absent: after a scene reload the next lookup finds the new scene's component.
template <class T>
class SingletonMB : public platform::Component {
public:
    // The scene's component of class T, or nullptr when the scene has none.
    static T* Instance(platform::World& world);
    // The same in the thread's current World (nullptr when there is none).
    static T* Instance();
    // Shows or hides the scene object of Instance() (nothing when there is none).
    static void SetActive(bool _Active);

    static bool IsQuitting() { return s_IsQuitting.load(); }
    // Called when the application quits.
    virtual void OnApplicationQuit() { s_IsQuitting = true; }

protected:
    void OnDestroy() override { OnDestroySpecific(); }
    // Extension point for subclasses: runs when the component is destroyed.
    virtual void OnDestroySpecific() {}

private:
    // The last answer. Per thread, as each thread steps its own World; checked against the scene asked.
    // A function-local thread_local rather than a static member: GCC 12 emits one guard per translation
    // unit for thread_local static members and fails ("redefinition of __tls_guard") where a screen's
    // members and another manager's cache meet.
    static platform::Ref<T>& Cache() {
        thread_local platform::Ref<T> instance;
        return instance;
    }
    static inline std::atomic<bool> s_IsQuitting{false};
};

template <class T>
T* SingletonMB<T>::Instance() {
    platform::World* world = platform::World::TryCurrent();
    return world != nullptr ? Instance(*world) : nullptr;
}

template <class T>
T* SingletonMB<T>::Instance(platform::World& world) {
    platform::Scene& scene = world.scene();
    // The cached instance is good while it is alive and belongs to the scene being run.
    platform::Ref<T>& cache = Cache();
    if (T* cached = cache.get(); cached != nullptr && &cached->node()->scene() == &scene) {
        return cached;
    }
    cache = nullptr;
    std::vector<T*> found = scene.template FindObjectsOfType<T>(true);
    if (found.empty()) {
        return nullptr;
    }
    cache = found.front();
    if (found.size() > 1) {
        platform::Log::Warning("There is more than one manager of this type in this scene : " +
                               platform::TypeName(typeid(T)));
    }
    return cache.get();
}

template <class T>
void SingletonMB<T>::SetActive(bool _Active) {
    if (T* instance = Instance()) {
        instance->node()->SetActive(_Active);
    }
}

}  // namespace game
