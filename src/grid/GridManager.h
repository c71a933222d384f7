#pragma once

#include <vector>

#include "core/SingletonMB.h"
#include "platform/math/Color.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Subscription.h"

namespace platform {
class ContentErrors;
class Node;
class Prefab;
}  // namespace platform

namespace game {

class GridGP;
class GridGPObject;
class GridGPObjectData;
class GridGPSetData;

// The scene's keeper of everything about pieces that is not one piece's business: which family of
// kinds the match uses and which kind the next purchase gets, how a piece is made and coloured, the
// registry of live pieces, which attached pieces are powered (reached by a chain from an armed weapon
// slot) and which are dark, the chain-extension hints shown during a drag, and the selling price.
// It also holds the templates of the block connector and of the shot line weapon slots draw.
class GridManager : public SingletonMB<GridManager> {
public:
    // The three block colours of one kind.
    struct ObjectColor {
        platform::Color m_MainColor;
        platform::Color m_BandColor;
        platform::Color m_BarColor;
        void Fields(platform::FieldVisitor& f);
    };

    void Fields(platform::FieldVisitor& f) override;
    // A price list with at least one entry, a tutorial family, a colour for every position of every
    // family, and both templates.
    void Validate(platform::ContentErrors& errors) const override;

    // Pieces register themselves when created and unregister when destroyed.
    void RegisterGridObject(GridGPObject* _GridObject);
    void UnregisterGridObject(GridGPObject* _GridObject);
    // Every live piece, in creation order (board, grid and hand alike).
    const std::vector<platform::Ref<GridGPObject>>& GetObjects() const { return m_GridObjects; }

    // The grid of the player's truck.
    GridGP* GetPlayerGrid() const;
    // The player's truck's scene node: attached pieces and shot lines are its children, so they follow
    // the truck.
    platform::Node* GetGridParentTr() const;

    // The kind the next purchase gets.
    const GridGPObjectData* PickRandomObject() const;
    // A new piece of that kind: registered, coloured after its place in the family, level 0, lit. Not
    // placed anywhere. Null when the kind has no template.
    GridGPObject* CreateGridObject(const GridGPObjectData* _ObjectData);
    // The price list entry of the piece's merge level, clamped to the list.
    int GetSellPrice(const GridGPObject* _Object) const;
    // Pays the price in coins (flying from the sell zone) and destroys the piece.
    void SellObject(GridGPObject* _Object);
    // Lights exactly the attached pieces that a chain from an armed weapon slot reaches; darkens the
    // other attached pieces and lights everything off the grid.
    void RefreshGridObjects();

    // Cloned under every output block, and by every weapon slot.
    const platform::Prefab* GetBlockConnectorPrefab() const { return m_GridBlockConnectorPrefab; }
    // The shot line a weapon slot draws to each piece its shot reaches (a GridGPLink).
    const platform::Prefab* GetGridLinkPrefab() const { return m_GridLinkPrefab; }
    // The family chosen for this match; null before the game starts.
    const GridGPSetData* GetSetInLevel() const { return m_SetInLevel; }
    const std::vector<GridGPSetData*>& GetBlockSets() const { return m_BlockSets; }

protected:
    void Awake() override;

private:
    void OnGameStarted();
    void OnGridObjectHold(GridGPObject* _Object, bool _IsHold);

    // Editor-set.
    const GridGPSetData* m_GridTutoSet = nullptr;
    std::vector<ObjectColor> m_GridObjectsColors;
    std::vector<int> m_GridObjectsSellingPrices;
    const platform::Prefab* m_GridBlockConnectorPrefab = nullptr;
    const platform::Prefab* m_GridLinkPrefab = nullptr;

    const GridGPSetData* m_SetInLevel = nullptr;
    std::vector<platform::Ref<GridGPObject>> m_GridObjects;
    std::vector<GridGPSetData*> m_BlockSets;

    platform::Subscription m_GameStartedSubscription;
    platform::Subscription m_RoundSetupStartedSubscription;
    platform::Subscription m_SetupChangedSubscription;
    platform::Subscription m_GridObjectHoldSubscription;
};

}  // namespace game
