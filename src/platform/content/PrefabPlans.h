#pragma once

#include <memory>
#include <unordered_map>

namespace platform {

class Prefab;
class World;
struct BuildPlan;

// The build plans of the prefabs one World has built (see Prefab). A plan is worked out by the builds,
// not part of what the prefab is: it is kept here, beside the read-only prefabs, so that Worlds sharing
// content never write into it or see each other's plans. An entry names its prefab by address and by the
// prefab's identity token, so a prefab made at the address of a destroyed one starts afresh.
class PrefabPlans {
public:
    explicit PrefabPlans(World& world);
    static PrefabPlans& Of(World& world);

    // The prefab's plan once a clean build has written it down; null before then, and for good when the
    // first build found a problem.
    const BuildPlan* Find(const Prefab& prefab) const;
    // Whether the next build should write the plan down: none has been kept or refused yet.
    bool Wants(const Prefab& prefab) const;
    void Keep(const Prefab& prefab, std::unique_ptr<BuildPlan> plan);
    // The prefab is read from its document from now on (its first build found a problem, or its plan
    // no longer fits its classes).
    void Refuse(const Prefab& prefab);

private:
    struct Entry {
        std::weak_ptr<const int> identity;
        std::unique_ptr<BuildPlan> plan;
        bool refused = false;
    };
    // The entry of this very prefab, or nullptr.
    const Entry* EntryOf(const Prefab& prefab) const;
    Entry& FreshEntry(const Prefab& prefab);

    std::unordered_map<const Prefab*, Entry> m_Entries;
};

}  // namespace platform
