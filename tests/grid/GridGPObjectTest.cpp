/*
 * Tests a single piece as a member of a chain: what it does when hit, what its counter shows, how
 * many bullets it promises, and when its connectors and hints appear. A piece starts without a
 * kind; SetData gives it one and clones the kind's action templates under it, and Hit, Evaluate
 * and the counter text then work through those actions. CountingWeapon stands at the far end and
 * records the shots. The connector tests also need a grid, because an output depends on the cell
 * below it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/Weapon.h"
#include "grid/GridGP.h"
#include "grid/GridGPBlock.h"
#include "grid/GridGPBlockConnector.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPObjectAction_CreateBullets.h"
#include "grid/GridGPObjectData.h"
#include "grid/GridGPSlot.h"
#include "grid/GridManager.h"
#include "grid/GridTestScene.h"
#include "platform/content/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"

namespace {

using game::GridGP;
using game::GridGPBlock;
using game::GridGPObject;
using game::GridGPObjectData;
using nlohmann::json;
using test::GridTestScene;

// Counts the shots the pieces' actions fire.
class CountingWeapon : public game::Weapon {
public:
    // Counts shots and effect shots apart, so a test can show that pieces fire with the flag off.
    void Fire(bool _CanEffect) override {
        ++fired;
        effects += _CanEffect ? 1 : 0;
    }
    float GetPower() const override { return 0.0f; }
    int fired = 0;
    int effects = 0;
};

// A kind whose actions are the fixture's create-bullets templates with these bullet counts.
std::unique_ptr<GridGPObjectData> MakeKind(GridTestScene& s, const std::vector<int>& bulletCounts) {
    // The piece keeps the plain pointer it is given, as GetData shows, so the caller has to hold
    // on to the returned object while it works with the piece.
    auto data = std::make_unique<GridGPObjectData>();
    data->m_Key = "test";
    // One template per entry, picked by its number: {1, 2} loads bullets_1 and bullets_2. An empty
    // list makes a kind without actions.
    for (int n : bulletCounts) {
        data->m_ActionPrefabs.push_back(
            s.tw().world().resources().LoadPrefab("prefabs/bullets_" + std::to_string(n)));
    }
    return data;
}

// The piece needs a counter text. The tests that call this ask for one with the last argument of
// MakePiece.
std::string CounterText(const GridGPObject* piece) {
    return piece->GetCounterText()->text();
}

struct HitCase {
    int countToPlay;
    // After each hit: the counter and the shots fired so far.
    std::vector<std::string> texts;
    // Running totals, one for each entry of `texts`; the two lists must have the same length
    // because one index reads both.
    std::vector<int> fired;
    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << "count to play " << c.countToPlay; }
};

class HitTest : public testing::TestWithParam<HitCase> {};

TEST_P(HitTest, PlaysTheActionsOnceEnoughHitsHaveCome) {
    const HitCase& c = GetParam();
    GridTestScene s;
    GridGPObject* piece = s.MakePiece(
        {"B"}, {{"m_DisplayType", "COUNT_TO_PLAY"}, {"m_CountToPlayActions", c.countToPlay}}, true);
    // One action of two bullets, so each play raises the totals by 2.
    const auto kind = MakeKind(s, {2});
    piece->SetData(kind.get());
    EXPECT_EQ(CounterText(piece), "0/" + std::to_string(c.countToPlay));
    auto* weapon = s.tw().CreateNode("Weapon")->AddComponent<CountingWeapon>();
    int bullets = 0;
    for (size_t i = 0; i < c.texts.size(); ++i) {
        // `bullets` is passed by reference and keeps growing over the hits; it has to agree with
        // the weapon's own count each time.
        piece->Hit(weapon, bullets);
        EXPECT_EQ(CounterText(piece), c.texts[i]) << "hit " << i + 1;
        EXPECT_EQ(weapon->fired, c.fired[i]) << "hit " << i + 1;
        EXPECT_EQ(bullets, c.fired[i]);
    }
    EXPECT_EQ(weapon->effects, 0);  // bullets from pieces never carry the weapon's effect
}

// With 3, two hits just raise the counter, the third fires 2 bullets and sets it back to "0/3",
// and the fourth starts again at "1/3". With 1 every hit plays, so the counter never shows more
// than 0. A count of 0 acts the same way and must not block the piece.
INSTANTIATE_TEST_SUITE_P(Grid, HitTest,
                         testing::Values(HitCase{3, {"1/3", "2/3", "0/3", "1/3"}, {0, 0, 2, 2}},
                                         HitCase{1, {"0/1", "0/1"}, {2, 4}},
                                         HitCase{0, {"0/0", "0/0"}, {2, 4}}));

TEST(GridGPObject, EvaluateCountsEveryBulletWhateverTheCounter) {
    GridTestScene s;
    GridGPObject* piece =
        s.MakePiece({"B"}, {{"m_DisplayType", "COUNT_TO_PLAY"}, {"m_CountToPlayActions", 3}});
    const auto kind = MakeKind(s, {1, 2});
    piece->SetData(kind.get());
    // Starts at 1 and not 0 to show that Evaluate adds to the value it is given: 1 + 1 + 2 = 4.
    float power = 1.0f;
    piece->Evaluate(nullptr, power);
    EXPECT_FLOAT_EQ(power, 4.0f);
    // Evaluating is a forecast and must not count as a hit.
    EXPECT_EQ(piece->GetCount(), 0);
}

TEST(GridGPObject, AdditionerShowsTheSumOfItsBulletsAtItsMergeLevel) {
    GridTestScene s;
    GridGPObject* piece = s.MakePiece({"B"}, {{"m_DisplayType", "ADDITIONER"}}, true);
    EXPECT_EQ(CounterText(piece), "?");  // no kind yet: the template's text stays
    EXPECT_EQ(piece->GetMergeLevel(), -1);

    // The pair sets the shown and the real number apart: the action of 0 bullets adds 1 to the
    // text but nothing to Evaluate.
    const auto kind = MakeKind(s, {1, 0});
    piece->SetData(kind.get());
    EXPECT_EQ(piece->GetMergeLevel(), 0);
    EXPECT_EQ(CounterText(piece), "+2");  // an action of 0 bullets still shows 1
    // Each level doubles the first action while the second keeps showing 1: 2 + 1 = 3 here, and 4
    // + 1 = 5 at level 2.
    piece->SetMergeLevel(1);
    EXPECT_EQ(CounterText(piece), "+3");
    piece->SetMergeLevel(2);
    EXPECT_EQ(CounterText(piece), "+5");
    EXPECT_EQ(piece->GetMergeLevel(), 2);

    float power = 0.0f;
    piece->Evaluate(nullptr, power);
    EXPECT_FLOAT_EQ(power, 4.0f);  // 1 x 2^2 + 0
}

// The level belongs to the bullet actions. Without them SetMergeLevel(3) has nowhere to go, the
// piece answers -1 as if it had no kind, and the sum in the counter is 0.
TEST(GridGPObject, APieceWithoutBulletActionsHasNoMergeLevel) {
    GridTestScene s;
    GridGPObject* piece = s.MakePiece({"B"}, {{"m_DisplayType", "ADDITIONER"}}, true);
    const auto kind = MakeKind(s, {});
    piece->SetData(kind.get());
    piece->SetMergeLevel(3);
    EXPECT_EQ(piece->GetMergeLevel(), -1);
    EXPECT_EQ(CounterText(piece), "+0");
}

TEST(GridGPObject, SetDataClonesTheActionsUnderThePieceAndLightsIt) {
    GridTestScene s;
    GridGPObject* piece = s.MakePiece({"B"});
    // Darkened first, so that the last check shows SetData lighting the piece and not just its
    // starting state.
    piece->SetActive(false);
    const auto kind = MakeKind(s, {1, 3});
    piece->SetData(kind.get());
    ASSERT_EQ(piece->GetActions().size(), 2u);
    for (const auto& action : piece->GetActions()) {
        // The clones hang under the piece's own node, so they belong to its part of the scene
        // tree.
        EXPECT_EQ(action->node()->parent(), piece->node());
    }
    EXPECT_EQ(piece->GetData(), kind.get());
    EXPECT_FALSE(piece->GetDarkContainer()->activeSelf());
}

TEST(GridGPObject, RegistersWithTheManagerForItsLifetime) {
    GridTestScene s;
    GridGPObject* a = s.MakePiece({"B"});
    GridGPObject* b = s.MakePiece({"B"});
    ASSERT_EQ(s.manager()->GetObjects().size(), 2u);
    // The manager lists the pieces in the order they were made.
    EXPECT_EQ(s.manager()->GetObjects()[0], a);
    EXPECT_EQ(s.manager()->GetObjects()[1], b);
    GridGP* grid = s.MakeGrid({1, 1});
    ASSERT_TRUE(GridTestScene::Place(grid, a, {0, 0}));
    a->SelfDestroy();
    // The cell is free as soon as SelfDestroy returns, without waiting for a frame; the manager's
    // list is looked at after the next step.
    EXPECT_FALSE(grid->GetSlot({0, 0})->IsBusy());
    s.tw().Step();
    ASSERT_EQ(s.manager()->GetObjects().size(), 1u);
    EXPECT_EQ(s.manager()->GetObjects()[0], b);
}

TEST(GridGPObject, ConnectorsShowOnlyUnderPoweredAttachedPiecesWithAFreeCellBelow) {
    GridTestScene s;
    // Cells are 2 high, which is why half a cell below the block is a whole unit in the position
    // check further down.
    GridGP* grid = s.MakeGrid({2, 3}, {1.0f, 2.0f});
    GridGPObject* piece = s.MakePiece({"Bx"});
    GridGPBlock* out = piece->GetMainBlock();
    game::GridGPBlockConnector* connector = out->GetConnector();
    ASSERT_NE(connector, nullptr);
    EXPECT_EQ(connector->node()->parent(), out->node());
    EXPECT_FALSE(connector->node()->activeSelf());
    EXPECT_EQ(piece->GetAllBlocks()[1]->GetConnector(), nullptr);  // not an output

    piece->SetActive(true);  // not attached: still no connector
    EXPECT_FALSE(connector->node()->activeSelf());

    ASSERT_TRUE(GridTestScene::Place(grid, piece, {0, 0}));
    // Called again after placing, so that the connector is worked out from the piece's new place
    // on the grid.
    piece->SetActive(true);
    EXPECT_TRUE(out->CanBeLinked());
    EXPECT_TRUE(connector->node()->activeSelf());
    EXPECT_FALSE(piece->GetDarkContainer()->activeSelf());
    // Half a cell below the block.
    EXPECT_TRUE(platform::ApproxEqual(connector->node()->position(),
                                      out->node()->position() - platform::Vec3{0, 1, 0}));

    piece->SetActive(false);
    EXPECT_FALSE(out->CanBeLinked());
    EXPECT_FALSE(connector->node()->activeSelf());
    EXPECT_TRUE(piece->GetDarkContainer()->activeSelf());

    // The piece stays powered, but its output now has a neighbour in (0, 1), so there is no free
    // cell left to point at.
    ASSERT_TRUE(GridTestScene::Place(grid, s.MakePiece({"B"}), {0, 1}));
    piece->SetActive(true);
    EXPECT_FALSE(connector->node()->activeSelf());
}

TEST(GridGPObject, SelectorsPulseTheConnectorAndMarkTheCellBelow) {
    GridTestScene s;
    GridGP* grid = s.MakeGrid({1, 3});
    GridGPObject* piece = s.MakePiece({"B"});
    GridGPObject* dark = s.MakePiece({"B"});
    ASSERT_TRUE(GridTestScene::Place(grid, piece, {0, 0}));
    ASSERT_TRUE(GridTestScene::Place(grid, dark, {0, 2}));
    piece->SetActive(true);
    dark->SetActive(false);
    game::GridGPBlockConnector* connector = piece->GetMainBlock()->GetConnector();

    // The dark piece is asked first and must ignore the call, so the pulse seen below belongs to
    // the lit one.
    dark->EnableSelectors(true);  // not linkable: nothing happens
    piece->EnableSelectors(true);
    EXPECT_TRUE(connector->IsPulsing());
    EXPECT_TRUE(grid->GetSlot({0, 1})->GetSelector()->activeSelf());
    EXPECT_FALSE(dark->GetMainBlock()->GetConnector()->IsPulsing());

    // The pulse follows its curve on real time (fixture: 0.5 s, factor 1.5, linear) and starts over.
    s.tw().world().time().SetScale(0.0f);
    // Halfway through the 0.5 s curve the linear pulse is at 1 + 0.5 x 0.5 = 1.25. At 0.55 s it
    // has wrapped round to 0.05 s, near 1.05; a pulse that stopped at its end would stand at 1.5
    // and fail.
    s.tw().StepSeconds(0.25f);
    EXPECT_NEAR(connector->node()->localScale().x, 1.25f, 0.02f);
    s.tw().StepSeconds(0.3f);
    EXPECT_LT(connector->node()->localScale().x, 1.2f);

    piece->EnableSelectors(false);
    EXPECT_FALSE(connector->IsPulsing());
    // Stopping in the middle of a pulse has to put the scale back, or the connector would stay
    // enlarged.
    EXPECT_EQ(connector->node()->localScale(), platform::Vec3::One());
    EXPECT_FALSE(grid->GetSlot({0, 1})->GetSelector()->activeSelf());
}

TEST(GridGPObject, InBlockSlotIsTheFirstInputOnThatCell) {
    GridTestScene s;
    GridGP* grid = s.MakeGrid({3, 2});
    GridGPObject* piece = s.MakePiece({"xIi", "..o"});
    // The main block goes on (1, 0), so the inputs lie on (1, 0) and (2, 0), the plain block on
    // (0, 0) and the output on (2, 1).
    ASSERT_TRUE(GridTestScene::Place(grid, piece, {1, 0}));
    EXPECT_EQ(piece->GetInBlockSlot(grid->GetSlot({1, 0})), 0);
    EXPECT_EQ(piece->GetInBlockSlot(grid->GetSlot({2, 0})), 1);
    EXPECT_EQ(piece->GetInBlockSlot(grid->GetSlot({0, 0})), -1);
    // The piece does cover this cell, but with an output; the answer is an index into the inputs,
    // and -1 stands for no input there.
    EXPECT_EQ(piece->GetInBlockSlot(grid->GetSlot({2, 1})), -1);
    piece->Detach();
    // After detaching the blocks have no slots, so even a cell that matched before gives -1.
    EXPECT_EQ(piece->GetInBlockSlot(grid->GetSlot({1, 0})), -1);
}

TEST(GridGPObject, CollidersOnTheRootSwitchOnAndOff) {
    GridTestScene s;
    GridGPObject* piece = s.MakePiece({"B"});
    ASSERT_EQ(piece->GetColliders().size(), 1u);
    piece->EnableColliders(false);
    EXPECT_FALSE(piece->GetColliders()[0]->enabled());
    piece->EnableColliders(true);
    EXPECT_TRUE(piece->GetColliders()[0]->enabled());
}

}  // namespace
