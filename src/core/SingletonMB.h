#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "platform/content/ContentErrors.h"
#include "platform/content/TypeName.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"

namespace game {

// Base of every manager and screen: one component of class T per scene, reached through
// T::Instance(world) rather than through references wired between objects. T is the concrete class
// itself (`class GameManager : public SingletonMB<GameManager>`).
//
// The lookup finds the component in the given World's scene, inactive ones included, so a hidden screen
// is still reachable. Components pass their own World (`T::Instance(world())`); there is no lookup through
// a "current" World, so the answer never depends on which World the thread ran last. An instance that has
// been destroyed counts as absent: after a scene reload the next lookup finds the new scene's component.
template <class T>
class SingletonMB : public platform::Component {
public:
    // The scene's component of class T, or nullptr when the scene has none.
    static T* Instance(platform::World& world);
    // Shows or hides the scene object of Instance(world) (nothing when there is none).
    static void SetActive(platform::World& world, bool _Active);
    // For a class rule of the content check, run on a scene just built: one line when the scene holds no
    // T, saying what the match would miss (`what`) and that it would stop there.
    static void NeedInScene(platform::World& world, const std::string& what, platform::ContentErrors& errors);

protected:
    void OnDestroy() override { OnDestroySpecific(); }
    // Extension point for subclasses: runs when the component is destroyed.
    virtual void OnDestroySpecific() {}
};

template <class T>
T* SingletonMB<T>::Instance(platform::World& world) {
    platform::Scene& scene = world.scene();
    // The scene remembers the last answer while that component lives.
    platform::Ref<platform::Component>& cache = scene.LookupSlot(typeid(T));
    if (platform::Component* cached = cache.get()) {
        return static_cast<T*>(cached);
    }
    std::vector<T*> found = scene.template FindObjectsOfType<T>(true);
    if (found.empty()) {
        return nullptr;
    }
    cache = static_cast<platform::Component*>(found.front());
    if (found.size() > 1) {
        platform::Log::Warning("There is more than one manager of this type in this scene : " +
                               platform::TypeName(typeid(T)));
    }
    return found.front();
}

template <class T>
void SingletonMB<T>::NeedInScene(platform::World& world, const std::string& what,
                                 platform::ContentErrors& errors) {
    if (world.scene().template FindObjectsOfType<T>(true).empty()) {
        errors.Add("", "the scene has no " + platform::TypeName(typeid(T)) + " (" + what +
                           "): the game would stop there");
    }
}

template <class T>
void SingletonMB<T>::SetActive(platform::World& world, bool _Active) {
    if (T* instance = Instance(world)) {
        instance->node()->SetActive(_Active);
    }
}

}  // namespace game
