#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace platform {

class Component;
class DataAsset;

// Name -> factory for every class content may create. Filled by static initialisers before main and
// read-only afterwards, so it is safe to share between Worlds.
class ClassRegistry {
public:
    using ComponentFactory = std::function<std::unique_ptr<Component>()>;
    using AssetFactory = std::function<std::unique_ptr<DataAsset>()>;

    static ClassRegistry& Get();

    bool RegisterComponent(std::string name, std::type_index type, ComponentFactory factory);
    bool RegisterAsset(std::string name, std::type_index type, AssetFactory factory);

    std::unique_ptr<Component> CreateComponent(std::string_view name) const;
    // The factory of a component class, or null when there is none; it lives as long as the program.
    const ComponentFactory* ComponentFactoryOf(std::string_view name) const;
    std::unique_ptr<DataAsset> CreateAsset(std::string_view name) const;
    bool HasComponent(std::string_view name) const;
    bool HasAsset(std::string_view name) const;
    // The registered name of a class, or "" when it is not registered.
    std::string_view NameOf(std::type_index type) const;

private:
    std::map<std::string, ComponentFactory, std::less<>> m_Components;
    std::map<std::string, AssetFactory, std::less<>> m_Assets;
    std::map<std::type_index, std::string> m_Names;
};

}  // namespace platform

// In the class's .cpp file, at namespace scope: RR_REGISTER_COMPONENT(WeaponSlot)
#define RR_REGISTER_COMPONENT(T)                                                             \
    [[maybe_unused]] static const bool rr_registered_##T =                                   \
        ::platform::ClassRegistry::Get().RegisterComponent(#T, typeid(T), [] {               \
            return std::unique_ptr<::platform::Component>(::platform::Component::Make<T>()); \
        })

#define RR_REGISTER_ASSET(T)                                                                               \
    [[maybe_unused]] static const bool rr_registered_##T = ::platform::ClassRegistry::Get().RegisterAsset( \
        #T, typeid(T), [] { return std::unique_ptr<::platform::DataAsset>(std::make_unique<T>()); })
