// The grid manager on the shipped Game scene: families and kinds, colours, prices, which pieces a
// chain from an armed weapon slot powers, the hints during a drag, and the shot line.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "combat/PlayerTruck.h"
#include "combat/Weapon.h"
#include "combat/WeaponSlot.h"
#include "core/SaveManager.h"
#include "grid/GridGP.h"
#include "grid/GridGPBlock.h"
#include "grid/GridGPBlockConnector.h"
#include "grid/GridGPLink.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPObjectData.h"
#include "grid/GridGPSetData.h"
#include "grid/GridGPSlot.h"
#include "grid/GridManager.h"
#include "grid/InputManager.h"
#include "grid/RoundSetupScene.h"
#include "match/GameManager.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "tutorial/TutoManager.h"

namespace game {
namespace {

using platform::Vec2Int;
using platform::Vec3;

// Shapes the tests count on, each from its main block at the top: the single covers one cell, the
// domino one more below, and the ell three in a column plus one to the right of the lowest.
constexpr const char* kSingle = "Grid/Sets/Blocks/single";
constexpr const char* kDomino = "Grid/Sets/Blocks/domino";
constexpr const char* kEll = "Grid/Sets/Blocks/ell";

// Gives each test its own round setup scene, along with helpers that read what a piece shows on
// screen and one that compares this with the chains on the grid.
class GridManagerTest : public ::testing::Test {
protected:
    GridManager* manager() const { return GridManager::Instance(s.world()); }
    // There is no lit flag to read; a piece is lit when its dark overlay is off.
    static bool Lit(const GridGPObject* piece) { return !piece->GetDarkContainer()->activeSelf(); }
    static bool ConnectorShown(const GridGPBlock* block) {
        // Blocks that are not outputs have no connector at all, and that counts as not shown.
        return block->GetConnector() != nullptr && block->GetConnector()->node()->activeSelf();
    }
    // Picks the piece up where it lies and drops it with its main block on `_Coords`.
    void DragOnto(GridGPObject* piece, Vec2Int coords) {
        // The pointer target is worked out before the drag starts, while the piece still lies at
        // its old place. The check below makes sure the drop was taken: a refused one would leave
        // the piece elsewhere and spoil the later power checks.
        s.Drag(piece->node()->position(), s.PointerForMainBlockOn(piece, coords));
        ASSERT_EQ(piece->GetGridSlot(), s.cell(coords));
    }
    // After every drop: exactly the attached pieces a chain from an armed slot reaches are lit, and
    // a connector shows only under a lit piece's output block over a free cell.
    void ExpectPowerAsTheChainsSay() const {
        // Works out the powered pieces afresh from the grid's chain nodes and then holds them
        // against what each piece shows. A set is enough, as it does not matter how many chains
        // reach a piece.
        std::set<const GridGPObject*> reached;
        // A std::function, because the walk calls itself by name, which a plain lambda held in an
        // auto variable cannot do here.
        std::function<void(const GridObjectNode&)> walk = [&](const GridObjectNode& n) {
            // A node can come without a piece, for instance when the entry cell of the slot is
            // empty.
            if (n.m_Object) {
                reached.insert(n.m_Object.get());
            }
            for (const GridObjectNode& next : n.m_NextNodes) {
                walk(next);
            }
        };
        for (const auto& slot : GameManager::Instance(s.world())->GetPlayerTruck()->GetWeaponSlots()) {
            // A slot without a weapon starts no chain, so what lies under it must not enter the
            // set.
            if (slot->IsBusy()) {
                walk(s.grid()->GetNodeFromCoords(slot->GetEntryCoords()));
                // An armed slot's own connector shows while its entry cell is free.
                EXPECT_EQ(slot->CanBeLinked(), !s.cell(slot->GetEntryCoords())->IsBusy());
            }
        }
        for (const auto& ref : manager()->GetObjects()) {
            const GridGPObject* piece = ref.get();
            // Pieces off the grid, such as those waiting on the board, are lit whatever the chains
            // say.
            const bool powered = !piece->IsAttachedToGrid() || reached.count(piece) > 0;
            EXPECT_EQ(Lit(piece), powered) << piece->node()->name();
            for (const auto& out : piece->GetOutBlocks()) {
                // Null both for an output that is on no cell and for one in the bottom row, where
                // nothing lies below; neither may show a connector.
                const GridGPSlot* below =
                    out->GetSlot() ? out->GetSlot()->GetLink(GridDirection::BOTTOM) : nullptr;
                const bool expected = piece->IsAttachedToGrid() && reached.count(piece) > 0 &&
                                      below != nullptr && !below->IsBusy();
                EXPECT_EQ(ConnectorShown(out.get()), expected) << piece->node()->name();
            }
        }
    }

    test::RoundSetupScene s;
};

TEST_F(GridManagerTest, PiecesAreLitExactlyWhenAChainFromAnArmedSlotReachesThemAfterEveryDrop) {
    // Entries of the three slots: (0, 0), (2, 0) and (4, 0).
    GridGPObject* top = s.MakePiece(kDomino);
    // Each piece is made first and then put on a board place of its own, from which DragOnto picks
    // it up.
    GridGPObject* below = s.MakePiece(kSingle);
    GridGPObject* loose = s.MakePiece(kEll);
    s.PlaceOnBoard(top, 0);
    s.PlaceOnBoard(below, 1);
    s.PlaceOnBoard(loose, 2);

    // The lower piece goes in first, so the next drop has to light a piece that was not itself
    // moved.
    DragOnto(below, {0, 2});  // not reached yet: dark
    EXPECT_FALSE(Lit(below));
    ExpectPowerAsTheChainsSay();
    // The domino covers (0, 0) and (0, 1), so its output lies right above (0, 2) and the chain
    // runs on into the single.
    DragOnto(top, {0, 0});  // on the entry, feeding the piece below it
    EXPECT_TRUE(Lit(top));
    EXPECT_TRUE(Lit(below));
    ExpectPowerAsTheChainsSay();
    DragOnto(loose, {3, 1});  // covers (3, 1) .. (3, 3) and (4, 3): under no entry
    EXPECT_FALSE(Lit(loose));
    ExpectPowerAsTheChainsSay();
    // Column 2 has an entry at (2, 0), but the piece lies at (2, 3) with empty cells between.
    // Being under an entry is not enough; the chain has to be unbroken from the entry cell down.
    DragOnto(below, {2, 3});
    EXPECT_FALSE(Lit(below));
    ExpectPowerAsTheChainsSay();
}

TEST_F(GridManagerTest, ASlotWithoutAWeaponPowersNothing) {
    WeaponSlot* middle = GameManager::Instance(s.world())->GetPlayerTruck()->GetWeaponSlots()[1].get();
    ASSERT_EQ(middle->GetEntryCoords(), (Vec2Int{2, 0}));
    // The piece will lie right on this slot's entry cell, so the missing weapon is the one reason
    // left for it to stay dark.
    middle->GetWeapon()->DetachFromSlot();
    ASSERT_FALSE(middle->IsBusy());
    GridGPObject* piece = s.MakePiece(kDomino);
    s.PlaceOnBoard(piece, 0);
    DragOnto(piece, {2, 0});
    EXPECT_FALSE(Lit(piece));
    EXPECT_FALSE(ConnectorShown(piece->GetOutBlocks().front().get()));
    ExpectPowerAsTheChainsSay();
}

TEST_F(GridManagerTest, DuringADragLinkableOutputsAndFreeEntryCellsOfferTheirHints) {
    GridGPObject* chain = s.MakePiece(kSingle);
    s.PlaceOnBoard(chain, 0);
    DragOnto(chain, {0, 0});
    GridGPObject* held = s.MakePiece(kDomino);
    s.PlaceOnBoard(held, 1);
    // Pressed and not released, so the drag is still going on while the hints are read.
    s.Press(s.SlotPos(1));
    EXPECT_TRUE(chain->GetOutBlocks().front()->GetConnector()->IsPulsing());
    EXPECT_TRUE(s.cell({0, 1})->GetSelector()->activeSelf()) << "the cell under the chain's end";
    EXPECT_TRUE(s.cell({2, 0})->GetSelector()->activeSelf()) << "a free entry cell";
    EXPECT_FALSE(s.cell({0, 0})->GetSelector()->activeSelf()) << "a busy entry cell";
    // Letting go has to clear the cell markers and the connector pulse together.
    s.Release();
    EXPECT_FALSE(s.cell({0, 1})->GetSelector()->activeSelf());
    EXPECT_FALSE(s.cell({2, 0})->GetSelector()->activeSelf());
    EXPECT_FALSE(chain->GetOutBlocks().front()->GetConnector()->IsPulsing());
}

TEST_F(GridManagerTest, PiecesTakeTheColoursOfTheirPlaceInTheFamilyAndSellByTheClampedLevel) {
    const GridGPSetData* family = manager()->GetSetInLevel();
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(family, s.world().resources().Load<GridGPSetData>("Grid/Sets/Tutorial/Tutorial"))
        << "a player who has never won plays the tutorial family";
    // Two kinds from different places in the same family, so that their colours can be compared.
    GridGPObject* second = manager()->CreateGridObject(family->m_Objects[1]);
    GridGPObject* third = manager()->CreateGridObject(family->m_Objects[2]);
    const GridGPBlock* a = second->GetMainBlock();
    const GridGPBlock* b = third->GetMainBlock();
    EXPECT_NE(a->GetMainColor(), b->GetMainColor());
    // The colour must have reached the sprite, not just the block's stored value.
    EXPECT_EQ(a->node()->Find("Body")->GetComponent<platform::SpriteRenderer>()->color(), a->GetMainColor());
    EXPECT_EQ(second->GetMergeLevel(), 0);

    // The price starts at 25 and doubles with each level up to level 4: 25 x 2 = 50 at level 1 and
    // 25 x 16 = 400 at level 4. Above that it stays at 400, so level 40 cannot run out of range,
    // and a level below 0 sells for the starting price.
    const struct {
        int level;
        int price;
    } prices[] = {{-1, 25}, {0, 25}, {1, 50}, {4, 400}, {5, 400}, {40, 400}};
    for (const auto& p : prices) {
        second->SetMergeLevel(p.level);
        EXPECT_EQ(manager()->GetSellPrice(second), second->GetMergeLevel() < 0 ? 25 : p.price) << p.level;
    }
}

TEST(GridManagerTutoTest, UntilTheTutorialStepIsDoneEveryPurchaseIsTheFirstKind) {
    test::RoundSetupScene s(test::RoundSetupScene::Tutorial::Keep);
    GridManager* manager = GridManager::Instance(s.world());
    const GridGPSetData* family = manager->GetSetInLevel();
    // One draw could give the first kind by luck; twenty in a row show that nothing is being drawn
    // yet.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(manager->PickRandomObject(), family->m_Objects.front());
    }
    SaveManager::Instance(s.world())->SetTutoStepDone("UseBlocks");
    ASSERT_TRUE(TutoManager::Instance(s.world())->IsInGameTutoDone());
    std::set<const GridGPObjectData*> kinds;
    // If the kinds are drawn evenly from a family of six, 60 draws miss one of them about once in
    // ten thousand runs. A much larger family would need more draws here.
    for (int i = 0; i < 60; ++i) {
        kinds.insert(manager->PickRandomObject());
    }
    EXPECT_EQ(kinds.size(), family->m_Objects.size());
}

TEST(GridManagerFamilyTest, APlayerWhoHasWonPlaysOneOfTheFamiliesOfTheResourceFolder) {
    test::TestWorld tw;
    ASSERT_TRUE(tw.LoadScene("Game"));
    tw.Step();
    // The save manager is reached through a loaded scene, so the scene is loaded once to write the
    // counts and a second time for the grid manager to choose its family with them in place.
    SaveManager::Instance(tw.world())->SetRunCount(2);
    SaveManager::Instance(tw.world())->SetWinCount(2);
    ASSERT_TRUE(tw.LoadScene("Game"));
    tw.Step();
    // Fetched after the second load, so that it is the manager of the new scene.
    const GridManager* manager = GridManager::Instance(tw.world());
    ASSERT_EQ(manager->GetBlockSets().size(), 2u);
    const GridGPSetData* family = manager->GetSetInLevel();
    // Which family comes up is not fixed, so either one is right.
    EXPECT_TRUE(family == manager->GetBlockSets()[0] || family == manager->GetBlockSets()[1]);
}

TEST_F(GridManagerTest, AShotLineLiesBetweenItsEndsAndFadesAwayOnGameTime) {
    platform::Node* parent = manager()->GetGridParentTr();
    platform::Node* node = platform::Instantiate(manager()->GetGridLinkPrefab(), s.tw().scene(), parent);
    GridGPLink* link = node->GetComponent<GridGPLink>();
    ASSERT_NE(link, nullptr);
    // The ends are 2 apart along y, so the line's node goes to the middle at (0, 1, 0) and turns
    // by 90 degrees. In its own turned space the line runs along x, which puts the dots at -1 and
    // 1 and makes the sprite 2 wide.
    link->Init(platform::Color::White(), {0, 0, 0}, {0, 2, 0});
    EXPECT_NEAR((node->localPosition() - Vec3{0, 1, 0}).Length(), 0.0f, 1e-5f);
    EXPECT_NEAR(node->rotation().EulerAngles().z, 90.0f, 1e-3f);
    EXPECT_NEAR((node->Find("FromDot")->localPosition() - Vec3{-1, 0, 0}).Length(), 0.0f, 1e-5f);
    EXPECT_NEAR((node->Find("ToDot")->localPosition() - Vec3{1, 0, 0}).Length(), 0.0f, 1e-5f);
    EXPECT_NEAR(node->Find("Line")->GetComponent<platform::SpriteRenderer>()->size().x, 2.0f, 1e-5f);

    // The reference turns false once the link is destroyed. The plain pointer cannot tell, so it
    // must not be used after the fade.
    platform::Ref<GridGPLink> alive = link;
    link->Play();
    // A whole second with time stopped leaves the link alone, while the same second at normal
    // speed is enough to finish the fade and remove it.
    s.world().time().SetScale(0.0f);
    s.tw().StepSeconds(1.0f);
    EXPECT_TRUE(alive) << "a paused game holds the fade";
    s.world().time().SetScale(1.0f);
    s.tw().StepSeconds(1.0f);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace game
