#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/Prefab.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

namespace platform {

// The document of the first component at a prefab's root whose class `accepts` takes, read from the
// document without building it (the content check builds trees unwoken, and a class rule may not build
// at all); null when there is none or the root is an instance.
inline const nlohmann::json* PrefabRootComponentWhere(const Prefab& _Prefab,
                                                      bool (*accepts)(const Component& component)) {
    const nlohmann::json& document = _Prefab.document();
    const auto components = document.find("components");
    if (document.contains("instance") || components == document.end() || !components->is_array()) {
        return nullptr;
    }
    for (const nlohmann::json& component : *components) {
        const auto type = component.is_object() ? component.find("type") : component.end();
        if (type == component.end() || !type->is_string()) {
            continue;
        }
        const std::unique_ptr<Component> probe =
            ClassRegistry::Get().CreateComponent(type->get<std::string>());
        if (probe != nullptr && accepts(*probe)) {
            return &component;
        }
    }
    return nullptr;
}

// The same for the first component whose class is (or derives from) T.
template <class T>
const nlohmann::json* PrefabRootComponent(const Prefab& _Prefab) {
    return PrefabRootComponentWhere(
        _Prefab, [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; });
}

// Whether a prefab's root names a component class that is (or derives from) T. An instanced root is taken
// as having it: its own file is checked on its own.
template <class T>
bool PrefabRootHas(const Prefab& _Prefab) {
    return _Prefab.document().contains("instance") || PrefabRootComponent<T>(_Prefab) != nullptr;
}

// The line for a prefab whose root lacks `what`: it names the prefab's own file, where the fix goes
// ("the prefab content/prefabs/bullets/rifle_player.json has no Bullet on its root").
inline std::string PrefabRootLacks(const Prefab& _Prefab, const std::string& _What) {
    return "the prefab " + _Prefab.file() + " has no " + _What + " on its root";
}

}  // namespace platform
