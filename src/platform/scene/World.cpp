/*
 * Owns the services of one game, runs its frame and tracks which World is current on the thread.
 * Step advances the clock first, then goes through starts, updates, due sequences, physics and
 * late updates, with hooks between them, and swaps in a pending scene last. LoadScene only records
 * a name; LoadSceneNow does the swap and the build. A per-thread list of live Worlds backs the
 * current pointer, so scopes and destruction can fall back without touching a dead World.
 */
#include "platform/scene/World.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/services/Haptics.h"
#include "platform/services/Logger.h"
#include "platform/services/Publisher.h"
#include "platform/services/RemoteConfig.h"
#include "platform/store/KeyValueStore.h"

namespace platform {

namespace {
thread_local World* t_Current = nullptr;
// The Worlds alive on this thread, oldest first: what the current pointer may fall back to.
thread_local std::vector<World*> t_Alive;

// Only compares addresses, so the pointer may belong to a World already destroyed.
bool IsAlive(const World* world) {
    return world != nullptr && std::find(t_Alive.begin(), t_Alive.end(), world) != t_Alive.end();
}

// Makes `world` current if it is alive, else the newest World alive (or none).
void MakeCurrentOrNewest(World* world) {
    World* next = IsAlive(world) ? world : (t_Alive.empty() ? nullptr : t_Alive.back());
    if (next != nullptr) {
        next->MakeCurrent();
    } else {
        t_Current = nullptr;
        Logger::SetCurrent(nullptr);
    }
}
}  // namespace

World::World(WorldOptions options) : m_Options(std::move(options)) {
    t_Alive.push_back(this);
    if (!m_Options.dataDir.empty()) {
        // With the error code overload a failed creation does not throw.
        std::error_code ec;
        std::filesystem::create_directories(m_Options.dataDir, ec);
    }
    m_Logger = std::make_unique<Logger>(
        LoggerOptions{m_Options.dataDir, m_Options.logToConsole,
                      m_Options.verboseConsole ? LogLevel::Info : LogLevel::Warning});
    // Needs m_Logger, and comes before the services so that lines logged while they are built
    // reach this World's log.
    MakeCurrent();
    m_Input = std::make_unique<Input>();
    m_Random = std::make_unique<Random>(m_Options.seed);
    m_Resources = m_Options.resources != nullptr
                      ? m_Options.resources
                      : std::make_shared<Resources>(m_Options.contentDir, m_Options.documents);
    m_Store = std::make_unique<KeyValueStore>(m_Options.dataDir.empty() ? std::filesystem::path{}
                                                                        : m_Options.dataDir / "save.db");
    m_Haptics = std::make_unique<Haptics>();
    m_Audio = std::make_unique<Audio>();
    m_Publisher = std::make_unique<Publisher>(
        PublisherOptions{m_Options.dataDir, m_Options.adConsent, m_Options.analyticsConsent});
    // An explicit path wins; with neither it nor a data folder this stays unset and the
    // configuration never becomes ready.
    std::optional<std::filesystem::path> remote = m_Options.remoteConfigFile;
    if (!remote && !m_Options.dataDir.empty()) {
        remote = m_Options.dataDir / "remote_config.json";
    }
    m_RemoteConfig = std::make_unique<RemoteConfig>(remote);
    m_Physics = std::make_unique<PhysicsWorld>();
    m_Scene = std::make_unique<Scene>(*this, "");
    m_SceneBuilder = [](World& world, Scene& scene, const std::string& name) {
        return BuildScene(world, scene, name);
    };
}

World::~World() {
    World* const before = t_Current;
    MakeCurrent();
    m_Scene->DestroyAll();
    // The last words of a session: whatever changed since the last save is kept.
    m_Store->Save();
    m_Scene.reset();
    // Popped from the back because a vector's own destruction order is unspecified. If T's
    // constructor asks for U, U is stored first and so outlives T.
    while (!m_Extensions.empty()) {
        m_Extensions.pop_back();
    }
    // Must precede the fallback, which could otherwise pick this World as the newest.
    std::erase(t_Alive, this);
    MakeCurrentOrNewest(before != this ? before : nullptr);
}

World& World::Current() {
    if (t_Current == nullptr) {
        std::fputs("fatal: no World is current on this thread\n", stderr);
        std::terminate();
    }
    return *t_Current;
}

World* World::TryCurrent() {
    return t_Current;
}

void World::MakeCurrent() {
    t_Current = this;
    Logger::SetCurrent(m_Logger.get());
}

void World::AddHook(Hook hook, HookFn fn) {
    m_Hooks.emplace_back(hook, std::move(fn));
}

World::ExtensionSlot* World::FindSlot(std::type_index type) const {
    for (const auto& [t, slot] : m_Extensions) {
        if (t == type) {
            return slot.get();
        }
    }
    return nullptr;
}

void World::RunHooks(Hook hook) {
    // Indexed, since an added hook may reallocate the vector; one added for the same stage still
    // runs in this pass.
    for (size_t i = 0; i < m_Hooks.size(); ++i) {
        if (m_Hooks[i].first == hook) {
            const HookFn fn = m_Hooks[i].second;  // a copy: a hook may add hooks
            fn(*this);
        }
    }
}

void World::LoadScene(std::string name) {
    m_PendingScene = std::move(name);
}

bool World::LoadSceneNow(const std::string& name) {
    WorldScope scope(*this);
    // Cleared before building, so a LoadScene call made by the build stays pending for the end of
    // a frame.
    m_PendingScene.clear();
    SwapScene(name);
    return m_SceneBuilder ? m_SceneBuilder(*this, *m_Scene, name) : true;
}

void World::SwapScene(const std::string& name) {
    m_Scene->DestroyAll();
    m_Scene = std::make_unique<Scene>(*this, name);
}

void World::Step(float realDelta) {
    WorldScope scope(*this);
    m_Time.Advance(realDelta);
    m_Input->BeginFrame();
    m_Publisher->Tick();
    m_RemoteConfig->Tick();
    m_Scene->RunStarts();
    RunHooks(Hook::InterfaceEvents);
    m_Scene->RunUpdates();
    m_Sequences.ResumeDue();
    // Scaled delta: at time scale 0 physics gets a step of zero.
    m_Physics->Step(*m_Scene, m_Time.delta());
    RunHooks(Hook::Physics);
    m_Scene->RunLateUpdates();
    RunHooks(Hook::Draw);
    m_Scene->FlushDestroys();
    if (!m_PendingScene.empty()) {
        // A local copy, because LoadSceneNow clears m_PendingScene before it uses the name.
        const std::string name = std::move(m_PendingScene);
        m_PendingScene.clear();
        LoadSceneNow(name);
        m_Store->Save();  // a save point: what the old scene and the new one's start wrote
    }
}

WorldScope::WorldScope(World& world) : m_Previous(World::TryCurrent()) {
    world.MakeCurrent();
}

WorldScope::~WorldScope() {
    // With no previous World the scoped one stays current.
    if (m_Previous != nullptr) {
        MakeCurrentOrNewest(m_Previous);
    }
}

}  // namespace platform
