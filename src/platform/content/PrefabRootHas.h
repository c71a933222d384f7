#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/Prefab.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

namespace platform {

// Whether a prefab's root names a component class that is (or derives from) T, read from the document
// without building it (the content check builds trees unwoken, and a class rule may not build at all).
// An instanced root is taken as having it: its own file is checked on its own.
template <class T>
bool PrefabRootHas(const Prefab& _Prefab) {
    const nlohmann::json& document = _Prefab.document();
    if (document.contains("instance")) {
        return true;
    }
    const auto components = document.find("components");
    if (components == document.end() || !components->is_array()) {
        return false;
    }
    for (const nlohmann::json& component : *components) {
        const auto type = component.find("type");
        if (type == component.end() || !type->is_string()) {
            continue;
        }
        const std::unique_ptr<Component> probe =
            ClassRegistry::Get().CreateComponent(type->get<std::string>());
        if (dynamic_cast<T*>(probe.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
