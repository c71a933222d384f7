#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/scene/SequenceScheduler.h"
#include "platform/scene/Time.h"

namespace platform {

class ContentDocuments;
class Haptics;
class Audio;
class Input;
class KeyValueStore;
class Logger;
class PhysicsWorld;
class Publisher;
class Random;
class RemoteConfig;
class Resources;
class Scene;

struct WorldOptions {
    // The content folder (scenes, prefabs, data assets, sprites).
    std::filesystem::path contentDir;
    // Its files as already read and parsed (by the content check, at start-up); none: the World reads
    // them itself.
    std::shared_ptr<ContentDocuments> documents;
    // Its assets, prefabs and sprites as already loaded from contentDir (by the content check, at
    // start-up, when it found nothing wrong); none: the World loads them as they are asked for.
    std::shared_ptr<Resources> resources;
    // Where the save, the log and the analytics go; empty keeps everything in memory.
    std::filesystem::path dataDir;
    // The remote configuration file; unset means "remote_config.json" in the data folder.
    std::optional<std::filesystem::path> remoteConfigFile;
    uint32_t seed = 5489u;
    bool logToConsole = true;
    // The console shows every log line, not only warnings and errors (the log file always keeps all).
    bool verboseConsole = false;
    bool adConsent = true;
    bool analyticsConsent = true;
};

// One running game: time, input, random, content, store, services, the sequence scheduler and the
// current scene. There is no global mutable state outside a World. Game code reaches its World through
// its components (`world()`); the thread's "current" World is only the engine's fallback for tools and
// for the log, and it is the World being made, stepped or destroyed. Several Worlds may live on one
// thread (stepped in turn) or on different threads, and may be destroyed in any order: a World made on
// a thread is destroyed on that thread.
class World {
public:
    // Systems that plug into the frame (interface events, physics, drawing) in this order.
    enum class Hook { InterfaceEvents, Physics, Draw };
    using HookFn = std::function<void(World&)>;
    // Builds a scene from content; returns false (after logging why) when it could not.
    using SceneBuilder = std::function<bool(World&, Scene&, const std::string& name)>;

    explicit World(WorldOptions options);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The thread's current World. Creating a World makes it current; stepping one makes it current.
    // Destroying the current World makes the thread's newest World still alive current (none when
    // there is none left).
    static World& Current();
    static World* TryCurrent();
    void MakeCurrent();

    // One frame with this much real time elapsed.
    void Step(float realDelta);

    Scene& scene() { return *m_Scene; }
    // Replaces the scene at the end of the frame: the old one is destroyed whole, then the new one built.
    void LoadScene(std::string name);
    // Replaces the scene now (start-up and tests).
    bool LoadSceneNow(const std::string& name);
    const std::string& pendingScene() const { return m_PendingScene; }
    // Scenes come from content/scenes/<name>.json unless a test builds them another way.
    void SetSceneBuilder(SceneBuilder builder) { m_SceneBuilder = std::move(builder); }

    void AddHook(Hook hook, HookFn fn);

    // A per-World system that is not a component (the screen, the draw pass, the interface events):
    // made as T(World&) on first use, destroyed after the scene, the last made first.
    template <class T>
    T& Extension();
    // The World's T if it was made, else nullptr.
    template <class T>
    T* FindExtension() const;

    const WorldOptions& options() const { return m_Options; }
    const std::filesystem::path& contentDir() const { return m_Options.contentDir; }
    const std::filesystem::path& dataDir() const { return m_Options.dataDir; }

    Time& time() { return m_Time; }
    SequenceScheduler& sequences() { return m_Sequences; }
    Input& input() { return *m_Input; }
    Random& random() { return *m_Random; }
    Resources& resources() { return *m_Resources; }
    KeyValueStore& store() { return *m_Store; }
    Logger& logger() { return *m_Logger; }
    Haptics& haptics() { return *m_Haptics; }
    Audio& audio() { return *m_Audio; }
    Publisher& publisher() { return *m_Publisher; }
    RemoteConfig& remoteConfig() { return *m_RemoteConfig; }
    PhysicsWorld& physics() { return *m_Physics; }

private:
    struct ExtensionSlot {
        virtual ~ExtensionSlot() = default;
    };
    template <class T>
    struct ExtensionOf final : ExtensionSlot {
        explicit ExtensionOf(World& world) : value(world) {}
        T value;
    };
    ExtensionSlot* FindSlot(std::type_index type) const;

    void RunHooks(Hook hook);
    void SwapScene(const std::string& name);

    WorldOptions m_Options;
    std::unique_ptr<Logger> m_Logger;
    Time m_Time;
    SequenceScheduler m_Sequences{m_Time};
    std::unique_ptr<Input> m_Input;
    std::unique_ptr<Random> m_Random;
    std::shared_ptr<Resources> m_Resources;
    std::unique_ptr<KeyValueStore> m_Store;
    std::unique_ptr<Haptics> m_Haptics;
    std::unique_ptr<Audio> m_Audio;
    std::unique_ptr<Publisher> m_Publisher;
    std::unique_ptr<RemoteConfig> m_RemoteConfig;
    std::unique_ptr<PhysicsWorld> m_Physics;
    std::unique_ptr<Scene> m_Scene;
    std::string m_PendingScene;
    SceneBuilder m_SceneBuilder;
    std::vector<std::pair<Hook, HookFn>> m_Hooks;
    std::vector<std::pair<std::type_index, std::unique_ptr<ExtensionSlot>>> m_Extensions;
};

template <class T>
T& World::Extension() {
    if (ExtensionSlot* found = FindSlot(typeid(T))) {
        return static_cast<ExtensionOf<T>*>(found)->value;
    }
    auto slot = std::make_unique<ExtensionOf<T>>(*this);
    T& value = slot->value;
    m_Extensions.emplace_back(typeid(T), std::move(slot));
    return value;
}

template <class T>
T* World::FindExtension() const {
    ExtensionSlot* found = FindSlot(typeid(T));
    return found != nullptr ? &static_cast<ExtensionOf<T>*>(found)->value : nullptr;
}

// Makes a World current for a scope and restores the previous one after, if that one is still alive
// (else the thread's newest live World, as when the current World is destroyed).
class WorldScope {
public:
    explicit WorldScope(World& world);
    ~WorldScope();
    WorldScope(const WorldScope&) = delete;
    WorldScope& operator=(const WorldScope&) = delete;

private:
    World* m_Previous;
};

}  // namespace platform
