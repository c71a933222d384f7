/*
 * Looks after the pieces of a match: which family they come from, how they are made, coloured and
 * sold, and which of them are lit. Awake loads the families and subscribes to match and input
 * events; the start of the game then settles the family that picking and colouring draw on. Pieces
 * enter m_GridObjects through their own Awake, and the refresh and the hold handler walk that
 * list. Its entries are references that may read empty, so they are tested before use. A refresh
 * darkens the attached pieces, then relights the chains that start at busy weapon slots.
 */
#include "grid/GridManager.h"

#include <algorithm>
#include <string>

#include "combat/PlayerTruck.h"
#include "combat/WeaponSlot.h"
#include "core/Match.h"
#include "core/SaveManager.h"
#include "grid/GridGP.h"
#include "grid/GridGPBlockConnector.h"
#include "grid/GridGPLink.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPObjectData.h"
#include "grid/GridGPSetData.h"
#include "grid/GridObjectNode.h"
#include "grid/InputManager.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Instantiate.h"
#include "platform/content/PrefabRootHas.h"
#include "platform/content/Resources.h"
#include "platform/math/Random.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"
#include "shop/ChoiceBoard.h"
#include "shop/ChoiceManager.h"
#include "shop/CurrencyManager.h"

namespace game {

RR_REGISTER_COMPONENT(GridManager);

namespace {

// Lights a chain's pieces, depth first in the order the graph lists them.
void ActivateTree(const GridObjectNode& _Node) {
    // A node without a piece is passed over but its followers are still visited; the recursion
    // ends at nodes that have none.
    if (GridGPObject* object = _Node.m_Object.get()) {
        object->SetActive(true);
    }
    for (const GridObjectNode& next : _Node.m_NextNodes) {
        ActivateTree(next);
    }
}

}  // namespace

void GridManager::ObjectColor::Fields(platform::FieldVisitor& f) {
    f("m_MainColor", m_MainColor);
    f("m_BandColor", m_BandColor);
    f("m_BarColor", m_BarColor);
}

void GridManager::Fields(platform::FieldVisitor& f) {
    f("m_GridTutoSet", m_GridTutoSet);
    f("m_GridObjectsColors", m_GridObjectsColors);
    f("m_GridObjectsSellingPrices", m_GridObjectsSellingPrices);
    f.Required<GridGPBlockConnector>("m_GridBlockConnectorPrefab", m_GridBlockConnectorPrefab,
                                     "the connector template");
    f.Required<GridGPLink>("m_GridLinkPrefab", m_GridLinkPrefab, "the shot line template");
}

void GridManager::Validate(platform::ContentErrors& errors) const {
    if (m_GridObjectsSellingPrices.empty()) {
        errors.Add("m_GridObjectsSellingPrices", "needs at least one price");
    }
    if (m_GridTutoSet == nullptr) {
        errors.Add("m_GridTutoSet", "must name the tutorial family (a GridGPSetData)");
    }
    // The guided first match sells only the tutorial family's first kind, and the guide chains those
    // pieces under the gun: it must be one block that takes power in and passes it on.
    if (m_GridTutoSet != nullptr) {
        const platform::Resources& resources = world().resources();
        const platform::ContentErrors::FileScope scope(
            errors, resources.DisplayPath(m_GridTutoSet->path() + ".json"));
        // A null first kind is reported below, while a first kind without a template or component
        // leaves piece null and skips the shape check.
        const GridGPObjectData* first =
            m_GridTutoSet->m_Objects.empty() ? nullptr : m_GridTutoSet->m_Objects.front();
        const nlohmann::json* piece =
            first != nullptr && first->m_EntityPrefab != nullptr
                ? platform::PrefabRootComponent<GridGPObject>(*first->m_EntityPrefab)
                : nullptr;
        // Test piece before calling this, as the lambda follows it unchecked. A field that is
        // absent or not an array counts as 0 and so fails the shape check.
        const auto count = [piece](const char* field) {
            const auto list = piece->find(field);
            return list != piece->end() && list->is_array() ? list->size() : std::size_t{0};
        };
        if (first == nullptr) {
            errors.Add("m_Objects", "the guided first match needs a first kind to sell");
        } else if (piece != nullptr &&
                   (count("m_AllBlocks") != 1 || count("m_InBlocks") != 1 || count("m_OutBlocks") != 1)) {
            errors.Add("m_Objects[0]",
                       "the guided first match sells only this kind and chains it under the gun: " +
                           first->m_EntityPrefab->file() +
                           " must be one block, both in and out (m_AllBlocks, m_InBlocks, m_OutBlocks "
                           "of one entry each)");
        }
    }
    // Every family the match may use needs a colour for each of its positions.
    std::vector<const GridGPSetData*> families{m_GridTutoSet};
    for (const GridGPSetData* set : world().resources().LoadAll<GridGPSetData>("Grid/Sets")) {
        families.push_back(set);
    }
    for (const GridGPSetData* set : families) {
        // CreateGridObject uses a kind's position as the colour index, so 5 colours are enough for
        // a family of 5, while a family of 6 is reported.
        if (set != nullptr && set->m_Objects.size() > m_GridObjectsColors.size()) {
            errors.Add("m_GridObjectsColors", "has " + std::to_string(m_GridObjectsColors.size()) +
                                                  " colours but the family \"" + set->path() + "\" has " +
                                                  std::to_string(set->m_Objects.size()) + " kinds");
        }
    }
}

void GridManager::Awake() {
    m_BlockSets = world().resources().LoadAll<GridGPSetData>("Grid/Sets");
    if (Match* match = Match::Instance(world())) {
        m_GameStartedSubscription = match->onGameStarted.Subscribe([this] { OnGameStarted(); });
        m_RoundSetupStartedSubscription =
            match->onRoundSetupStarted.Subscribe([this](int) { RefreshGridObjects(); });
    }
    if (InputManager* input = InputManager::Instance(world())) {
        // A changed layout can break or join chains, so the lighting is worked out again from the
        // start.
        m_SetupChangedSubscription = input->onSetupChanged.Subscribe([this] { RefreshGridObjects(); });
        m_GridObjectHoldSubscription = input->onGridObjectHold.Subscribe(
            [this](GridGPObject* _Object, bool _IsHold) { OnGridObjectHold(_Object, _IsHold); });
    }
}

void GridManager::RegisterGridObject(GridGPObject* _GridObject) {
    m_GridObjects.emplace_back(_GridObject);
}

// May be called for a piece no longer listed, which happens on a sale: SellObject unregisters it
// and OnDestroy does so again.
void GridManager::UnregisterGridObject(GridGPObject* _GridObject) {
    // Pieces already gone read empty; they leave with the one being removed.
    std::erase_if(m_GridObjects, [&](const platform::Ref<GridGPObject>& object) {
        return !object || object == _GridObject;
    });
}

GridGP* GridManager::GetPlayerGrid() const {
    // The player's truck carries the only grid of a match.
    if (const Match* match = Match::Instance(world())) {
        if (const PlayerTruck* truck = match->GetPlayerTruck(); truck != nullptr && truck->GetGrid()) {
            return truck->GetGrid();
        }
    }
    // Outside a match (a test bench with a grid and no truck) the scene's one grid is the player's.
    return node()->scene().FindObjectOfType<GridGP>(true);
}

// The truck's own node wins even when the truck has no grid. Without a truck the answer is the
// grid's parent, or null when there is no grid.
platform::Node* GridManager::GetGridParentTr() const {
    if (const Match* match = Match::Instance(world())) {
        if (const PlayerTruck* truck = match->GetPlayerTruck()) {
            return truck->node();
        }
    }
    const GridGP* grid = GetPlayerGrid();
    return grid != nullptr ? grid->node()->parent() : nullptr;
}

void GridManager::OnGameStarted() {
    const SaveManager* save = SaveManager::Instance(world());
    // Without a save manager the player counts as having no wins and gets the tutorial family.
    const int winCount = save != nullptr ? save->GetWinCount() : 0;
    // The empty test also guards the draw below, which would have nothing to index. An empty list
    // is logged just for a player who has won, since others get the tutorial family anyway.
    if (winCount <= 0 || m_BlockSets.empty()) {
        if (winCount > 0) {
            platform::Log::Error(
                "GridManager: no family of pieces in \"Grid/Sets\"; the tutorial family is used");
        }
        m_SetInLevel = m_GridTutoSet;
        return;
    }
    // The result indexes the list directly, so Range has to stay below the size passed as its
    // upper bound.
    const int index = world().random().Range(0, static_cast<int>(m_BlockSets.size()));
    m_SetInLevel = m_BlockSets[static_cast<size_t>(index)];
}

const GridGPObjectData* GridManager::PickRandomObject() const {
    // Before the game starts (a test bench) the tutorial family stands in.
    const GridGPSetData* set = m_SetInLevel != nullptr ? m_SetInLevel : m_GridTutoSet;
    if (set == nullptr || set->m_Objects.empty()) {
        platform::Log::Error("GridManager: no family of pieces to pick from");
        return nullptr;
    }
    const Match* match = Match::Instance(world());
    // With no match, or in the tutorial match, the choice is fixed and no random number is drawn.
    if (match == nullptr || match->IsTutoMatch()) {
        return set->m_Objects.front();
    }
    const int index = world().random().Range(0, static_cast<int>(set->m_Objects.size()));
    return set->m_Objects[static_cast<size_t>(index)];
}

GridGPObject* GridManager::CreateGridObject(const GridGPObjectData* _ObjectData) {
    if (_ObjectData == nullptr || _ObjectData->m_EntityPrefab == nullptr) {
        platform::Log::Error("GridManager: a piece kind without a template cannot be made");
        return nullptr;
    }
    platform::Node* root = platform::Instantiate(_ObjectData->m_EntityPrefab, node()->scene());
    GridGPObject* object = root != nullptr ? root->GetComponent<GridGPObject>() : nullptr;
    if (object == nullptr) {
        platform::Log::Error("GridManager: the template of \"" + _ObjectData->m_Key +
                             "\" has no GridGPObject");
        if (root != nullptr) {
            platform::Destroy(root);
        }
        return nullptr;
    }
    // Needed before SetMergeLevel, which works on the actions cloned here and would otherwise have
    // none to set.
    object->SetData(_ObjectData);
    const GridGPSetData* set = m_SetInLevel != nullptr ? m_SetInLevel : m_GridTutoSet;
    if (set != nullptr) {
        const auto found = std::find(set->m_Objects.begin(), set->m_Objects.end(), _ObjectData);
        // The position in the family is the colour index: the third kind gets
        // m_GridObjectsColors[2]. A kind outside the family, or beyond the end of the colour list,
        // keeps the colours it was made with.
        const auto k = static_cast<size_t>(found - set->m_Objects.begin());
        if (found != set->m_Objects.end() && k < m_GridObjectsColors.size()) {
            const ObjectColor& colors = m_GridObjectsColors[k];
            object->SetColors(colors.m_MainColor, colors.m_BandColor, colors.m_BarColor);
        }
    }
    object->SetMergeLevel(0);
    return object;
}

int GridManager::GetSellPrice(const GridGPObject* _Object) const {
    if (m_GridObjectsSellingPrices.empty() || _Object == nullptr) {
        return 0;
    }
    const int last = static_cast<int>(m_GridObjectsSellingPrices.size()) - 1;
    // With three prices, level 1 takes the second and level 5 the last; a piece without a level
    // gives -1 and takes the first.
    const int k = std::clamp(_Object->GetMergeLevel(), 0, last);
    return m_GridObjectsSellingPrices[static_cast<size_t>(k)];
}

void GridManager::SellObject(GridGPObject* _Object) {
    if (_Object == nullptr) {
        return;
    }
    platform::Vec3 from = _Object->node()->position();
    if (const ChoiceManager* choices = ChoiceManager::Instance(world())) {
        if (const ChoiceBoard* board = choices->GetBoard(); board != nullptr && board->GetSellContainer()) {
            from = board->GetSellContainer()->position();
        }
    }
    if (CurrencyManager* currencies = CurrencyManager::Instance(world())) {
        // Priced before SelfDestroy, as the merge level is read from the piece's actions.
        currencies->EarnCurrency(GameCurrencyType::InLevel, GetSellPrice(_Object), true, true, from);
    }
    // Taken off the list first, so a refresh or hold event that comes before the node is gone does
    // not reach the sold piece.
    UnregisterGridObject(_Object);
    _Object->SelfDestroy();
}

void GridManager::RefreshGridObjects() {
    // The first pass lights loose pieces and darkens attached ones, so that a piece cut off from
    // its chain does not keep its old light. The loop over the weapon slots then relights what the
    // chains reach: with three attached pieces and a chain through two, the third stays dark.
    for (const platform::Ref<GridGPObject>& object : m_GridObjects) {
        if (GridGPObject* piece = object.get()) {
            piece->SetActive(!piece->IsAttachedToGrid());
        }
    }
    const Match* match = Match::Instance(world());
    const PlayerTruck* truck = match != nullptr ? match->GetPlayerTruck() : nullptr;
    const GridGP* grid = GetPlayerGrid();
    // Attached pieces stay dark in this case, since there is no weapon slot to start a chain from.
    if (truck == nullptr || grid == nullptr) {
        return;
    }
    for (const platform::Ref<WeaponSlot>& ref : truck->GetWeaponSlots()) {
        WeaponSlot* slot = ref.get();
        if (slot == nullptr || !slot->IsBusy()) {
            continue;
        }
        // A piece reached from two slots is lit twice, which leaves it lit.
        ActivateTree(grid->GetNodeFromCoords(slot->GetEntryCoords()));
        // Its own connector shows when its entry cell is free.
        slot->RefreshLink();
    }
}

void GridManager::OnGridObjectHold(GridGPObject* _Object, bool _IsHold) {
    // The held piece is skipped on pick-up and on release, so its own selectors are not touched
    // here. Release runs the same loops with false and hides what pick-up showed.
    for (const platform::Ref<GridGPObject>& object : m_GridObjects) {
        if (GridGPObject* piece = object.get(); piece != nullptr && piece != _Object) {
            piece->EnableSelectors(_IsHold);
        }
    }
    const Match* match = Match::Instance(world());
    if (const PlayerTruck* truck = match != nullptr ? match->GetPlayerTruck() : nullptr) {
        for (const platform::Ref<WeaponSlot>& slot : truck->GetWeaponSlots()) {
            if (slot) {
                slot->EnableSelector(_IsHold);
            }
        }
    }
}

}  // namespace game
