#pragma once

#include <vector>

#include "core/SingletonMB.h"
#include "platform/scene/Ref.h"

namespace platform {
class Prefab;
}

namespace game {

class GridGP;
class GridGPObject;

// The scene's keeper of everything about pieces that is not one piece's business. For now it holds
// the registry of live pieces, the connector template and the way to the player's grid; the families,
// colours, prices and powered-piece refresh come with the rest of the manager.
class GridManager : public SingletonMB<GridManager> {
public:
    void Fields(platform::FieldVisitor& f) override;

    // Pieces register themselves when created and unregister when destroyed.
    void RegisterGridObject(GridGPObject* _GridObject);
    void UnregisterGridObject(GridGPObject* _GridObject);
    // Every live piece, in creation order (board, grid and hand alike).
    const std::vector<platform::Ref<GridGPObject>>& GetObjects() const { return m_GridObjects; }

    // The grid of the player's truck.
    GridGP* GetPlayerGrid() const;
    // Cloned under every output block, and by every weapon slot.
    const platform::Prefab* GetBlockConnectorPrefab() const { return m_GridBlockConnectorPrefab; }

private:
    const platform::Prefab* m_GridBlockConnectorPrefab = nullptr;
    std::vector<platform::Ref<GridGPObject>> m_GridObjects;
};

}  // namespace game
