/*
 * Reads the fields of a piece kind and checks them. The checks look into the templates' JSON
 * instead of cloning pieces. They go from the key to the entity template, its collider and block
 * positions, and then the action templates, adding to one error list without stopping at the first
 * problem.
 */
#include "grid/GridGPObjectData.h"

#include <cmath>
#include <optional>

#include "grid/GridGPObject.h"
#include "grid/GridGPObjectAction.h"
#include "grid/PressableRules.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabRootHas.h"
#include "platform/math/FloatText.h"
#include "platform/math/Vec3.h"
#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_ASSET(GridGPObjectData);

namespace {

// The most a piece's collider may span or sit from its root, in units: a piece is a few cells.
constexpr float kMostPieceUnits = 10.0f;

// The type test comes before get because reading a non-string as a string throws. A missing,
// non-string or empty value counts as naming nothing.
bool NamesSomething(const nlohmann::json& component, const char* field) {
    const auto value = component.find(field);
    return value != component.end() && value->is_string() && !value->get<std::string>().empty();
}

}  // namespace

void GridGPObjectData::Fields(platform::FieldVisitor& f) {
    GridGPEntityData::Fields(f);
    f("m_RotationPrefabs", m_RotationPrefabs);
    f("m_ActionPrefabs", m_ActionPrefabs);
}

void GridGPObjectData::Validate(platform::ContentErrors& errors) {
    if (m_Key.empty()) {
        errors.Add("m_Key", "must not be empty: pieces merge by it");
    }
    // The branches go from an unset template to a wrong root to an unnamed shop item, so a
    // template gets at most one of these messages.
    if (m_EntityPrefab == nullptr) {
        errors.Add("m_EntityPrefab", "must be set");
    } else if (!platform::PrefabRootHas<GridGPObject>(*m_EntityPrefab)) {
        errors.Add("m_EntityPrefab", platform::PrefabRootLacks(*m_EntityPrefab, "GridGPObject"));
    } else if (const nlohmann::json* piece = platform::PrefabRootComponent<GridGPObject>(*m_EntityPrefab);
               piece != nullptr && !NamesSomething(*piece, "m_ChoiceItem")) {
        // The shop offers a piece through its ChoiceItem: without one it cannot be bought.
        errors.Add("m_EntityPrefab",
                   "the prefab " + m_EntityPrefab->file() +
                       " has a GridGPObject whose m_ChoiceItem names nothing (the shop offers "
                       "the piece through it)");
    }
    if (m_EntityPrefab != nullptr && platform::PrefabRootHas<GridGPObject>(*m_EntityPrefab)) {
        const nlohmann::json* piece = platform::PrefabRootComponent<GridGPObject>(*m_EntityPrefab);
        const auto centre = piece != nullptr ? piece->find("m_CenterTr") : nlohmann::json::const_iterator{};
        // Without a component the iterator is a default one that must not be compared, so the null
        // test comes first. An unset centre is passed on as an empty name.
        const bool named = piece != nullptr && centre != piece->end() && centre->is_string();
        CheckPressable(
            *m_EntityPrefab, "GridObject", kMostPieceUnits, errors,
            {"GridGPObject.m_CenterTr", named ? centre->get<std::string_view>() : std::string_view{}});
        // Its blocks are what sits on the cells and links to its neighbours: a few cells from its root, in
        // depth too (the camera and the finger's ray see the board's plane).
        const auto blocks = piece != nullptr ? piece->find("m_AllBlocks") : nlohmann::json::const_iterator{};
        if (piece != nullptr && blocks != piece->end() && blocks->is_array()) {
            // The errors in this loop concern the prefab's blocks, so they are added under its
            // file; the scope ends before the action checks.
            const platform::ContentErrors::FileScope scope(errors, m_EntityPrefab->file());
            for (std::size_t i = 0; i < blocks->size(); ++i) {
                const nlohmann::json& path = (*blocks)[i];
                const std::optional<platform::Vec3> at =
                    path.is_string() ? m_EntityPrefab->LocalPositionOf(path.get<std::string_view>())
                                     : std::nullopt;
                // Written as a negated "within range" so that a NaN coordinate, which fails each
                // comparison, is reported too. A block at x 10 passes and one at 10.5 does not; a
                // path that yields no position is skipped.
                if (at && !(std::fabs(at->x) <= kMostPieceUnits && std::fabs(at->y) <= kMostPieceUnits &&
                            std::fabs(at->z) <= kMostPieceUnits)) {
                    using platform::FloatText;
                    errors.Add("GridGPObject.m_AllBlocks[" + std::to_string(i) + "]",
                               "a block lies at most 10 units from its piece's root, got (" +
                                   FloatText(at->x) + ", " + FloatText(at->y) + ", " + FloatText(at->z) +
                                   ")");
                }
            }
        }
    }
    // An empty entry is no error: GridGPObject::SetData skips it when it clones the actions.
    for (size_t i = 0; i < m_ActionPrefabs.size(); ++i) {
        if (m_ActionPrefabs[i] != nullptr &&
            !platform::PrefabRootHas<GridGPObjectAction>(*m_ActionPrefabs[i])) {
            errors.Add("m_ActionPrefabs[" + std::to_string(i) + "]",
                       platform::PrefabRootLacks(*m_ActionPrefabs[i], "GridGPObjectAction"));
        }
    }
}

}  // namespace game
