/*
 * Keeps component and asset factories in separate maps by name, and one map from type back to name
 * that both kinds share.
 */
#include "platform/scene/ClassRegistry.h"

#include "platform/content/DataAsset.h"
#include "platform/scene/Component.h"

namespace platform {

// Built on the first call, so a registration in another file's static initialiser finds it ready,
// whatever order the files initialise in.
ClassRegistry& ClassRegistry::Get() {
    static ClassRegistry registry;
    return registry;
}

bool ClassRegistry::RegisterComponent(std::string name, std::type_index type, ComponentFactory factory) {
    // The name is copied here before the next line moves it. A name already taken keeps its first
    // factory and returns false.
    m_Names.emplace(type, name);
    return m_Components.emplace(std::move(name), std::move(factory)).second;
}

bool ClassRegistry::RegisterAsset(std::string name, std::type_index type, AssetFactory factory) {
    m_Names.emplace(type, name);
    return m_Assets.emplace(std::move(name), std::move(factory)).second;
}

std::unique_ptr<Component> ClassRegistry::CreateComponent(std::string_view name) const {
    const ComponentFactory* factory = ComponentFactoryOf(name);
    return factory == nullptr ? nullptr : (*factory)();
}

// The pointer stays valid as more classes register, since map entries don't move.
const ClassRegistry::ComponentFactory* ClassRegistry::ComponentFactoryOf(std::string_view name) const {
    auto it = m_Components.find(name);
    return it == m_Components.end() ? nullptr : &it->second;
}

std::unique_ptr<DataAsset> ClassRegistry::CreateAsset(std::string_view name) const {
    auto it = m_Assets.find(name);
    return it == m_Assets.end() ? nullptr : it->second();
}

bool ClassRegistry::HasComponent(std::string_view name) const {
    return m_Components.contains(name);
}
bool ClassRegistry::HasAsset(std::string_view name) const {
    return m_Assets.contains(name);
}

// The view points into the stored name, without a copy.
std::string_view ClassRegistry::NameOf(std::type_index type) const {
    auto it = m_Names.find(type);
    return it == m_Names.end() ? std::string_view{} : std::string_view{it->second};
}

}  // namespace platform
