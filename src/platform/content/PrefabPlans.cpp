/*
 * Keeps, for one World, what came of each prefab's build: a plan, a refusal or nothing yet, with
 * reads going through EntryOf, which leaves the map alone, and writes through FreshEntry.
 */
#include "platform/content/PrefabPlans.h"

#include "platform/content/BuildPlan.h"
#include "platform/content/Prefab.h"
#include "platform/scene/World.h"

namespace platform {

PrefabPlans::PrefabPlans(World& /*world*/) {}

PrefabPlans& PrefabPlans::Of(World& world) {
    return world.Extension<PrefabPlans>();
}

const PrefabPlans::Entry* PrefabPlans::EntryOf(const Prefab& prefab) const {
    const auto it = m_Entries.find(&prefab);
    // An expired token locks to null, which never equals a live prefab's token, so a leftover
    // entry reads as absent.
    if (it == m_Entries.end() || it->second.identity.lock() != prefab.identity()) {
        return nullptr;
    }
    return &it->second;
}

PrefabPlans::Entry& PrefabPlans::FreshEntry(const Prefab& prefab) {
    Entry& entry = m_Entries[&prefab];
    // A newly inserted entry holds an empty token, so it takes the same path as a stale one.
    if (entry.identity.lock() != prefab.identity()) {
        entry = Entry{prefab.identity(), nullptr, false};
    }
    return entry;
}

const BuildPlan* PrefabPlans::Find(const Prefab& prefab) const {
    const Entry* entry = EntryOf(prefab);
    return entry != nullptr ? entry->plan.get() : nullptr;
}

bool PrefabPlans::Wants(const Prefab& prefab) const {
    const Entry* entry = EntryOf(prefab);
    return entry == nullptr || (!entry->plan && !entry->refused);
}

void PrefabPlans::Keep(const Prefab& prefab, std::unique_ptr<BuildPlan> plan) {
    FreshEntry(prefab).plan = std::move(plan);
}

void PrefabPlans::Refuse(const Prefab& prefab) {
    Entry& entry = FreshEntry(prefab);
    entry.plan.reset();
    entry.refused = true;
}

}  // namespace platform
