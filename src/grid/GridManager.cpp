#include "grid/GridManager.h"

#include <algorithm>

#include "grid/GridGP.h"
#include "grid/GridGPObject.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace game {

RR_REGISTER_COMPONENT(GridManager);

void GridManager::Fields(platform::FieldVisitor& f) {
    f("m_GridBlockConnectorPrefab", m_GridBlockConnectorPrefab);
}

void GridManager::RegisterGridObject(GridGPObject* _GridObject) {
    m_GridObjects.emplace_back(_GridObject);
}

void GridManager::UnregisterGridObject(GridGPObject* _GridObject) {
    // Pieces already gone read empty; they leave with the one being removed.
    std::erase_if(m_GridObjects, [&](const platform::Ref<GridGPObject>& object) {
        return !object || object == _GridObject;
    });
}

GridGP* GridManager::GetPlayerGrid() const {
    // The player's truck owns the only grid of a match; until the truck can be asked for it, the scene's
    // one grid is the player's.
    return node()->scene().FindObjectOfType<GridGP>(true);
}

}  // namespace game
