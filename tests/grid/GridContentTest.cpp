/*
 * Checks the shipped grid pieces, and the content check that reports broken ones. The first two
 * tests load families from the resources, build their kinds from the prefabs and pass them through
 * CheckKind, which places the piece on an empty grid and then reads its blocks, actions and
 * counter. Placing has to come first, because inputs and outputs are judged by the cells they lie
 * on. The last two tests go the other way: they break a piece document or a copy of the content on
 * purpose and compare the messages that come out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "grid/GridGP.h"
#include "grid/GridGPBlock.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPObjectAction_CreateBullets.h"
#include "grid/GridGPObjectData.h"
#include "grid/GridGPSetData.h"
#include "grid/GridGPSlot.h"
#include "grid/GridTestScene.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/Node.h"
#include "support/ContentCopy.h"

namespace {

using game::GridGPObject;
using game::GridGPObjectData;
using game::GridGPSetData;
using test::GridTestScene;

// Builds a piece of the kind at merge level 0, or returns null when the prefab gives no node or
// the node has no GridGPObject. SetData goes before SetMergeLevel because a piece without its kind
// has no level yet and answers -1.
GridGPObject* MakeKind(GridTestScene& s, const GridGPObjectData* kind) {
    platform::Node* node = platform::Instantiate(kind->m_EntityPrefab, s.tw().scene());
    auto* piece = node != nullptr ? node->GetComponent<GridGPObject>() : nullptr;
    if (piece != nullptr) {
        piece->SetData(kind);
        piece->SetMergeLevel(0);
    }
    return piece;
}

// What every shipped kind must be for the chain rules to work on it: all its blocks reachable from the
// main block (so inputs and outputs occupy cells), inputs on its top edge and outputs on its bottom edge
// (chains read top to bottom), one to three bullets per action, and a counter where it shows one.
void CheckKind(GridTestScene& s, const GridGPObjectData* kind) {
    // Adds the kind's path to the failures below; the function runs in loops over whole families,
    // so a bare line number would not tell which kind failed.
    SCOPED_TRACE(kind->path());
    GridGPObject* piece = MakeKind(s, kind);
    // A failed ASSERT leaves CheckKind alone, not the calling test, so the caller's loop still
    // goes on to the next kind.
    ASSERT_NE(piece, nullptr) << "the template has no GridGPObject";
    const int blocks = static_cast<int>(piece->GetAllBlocks().size());
    EXPECT_GE(blocks, 1);
    EXPECT_LE(blocks, 4);

    // Each kind gets its own grid, so cells taken by a kind checked earlier cannot make this one
    // fail to fit.
    game::GridGP* grid = s.MakeGrid({6, 6});
    bool placed = false;
    // Tries the main block on each cell, row by row, until the piece fits. The corner is not
    // enough: a piece with a block to the left of its main block fits at x = 1 at the earliest.
    for (int y = 0; y < 6 && !placed; ++y) {
        for (int x = 0; x < 6 && !placed; ++x) {
            placed = GridTestScene::Place(grid, piece, {x, y});
        }
    }
    ASSERT_TRUE(placed) << "fits nowhere on an empty 6x6 grid";
    int top = 6;
    int bottom = -1;
    for (const auto& block : piece->GetAllBlocks()) {
        // Placing follows the neighbour links out from the main block, so a block that still has
        // no slot was never reached. Stopping here also keeps the later loops from reading the
        // cell of such a block.
        ASSERT_NE(block->GetSlot(), nullptr)
            << block->node()->name() << " is not reachable from the main block";
        top = std::min(top, block->GetSlot()->GetCoords().y);
        bottom = std::max(bottom, block->GetSlot()->GetCoords().y);
    }
    ASSERT_FALSE(piece->GetInBlocks().empty());
    ASSERT_FALSE(piece->GetOutBlocks().empty());
    for (const auto& block : piece->GetInBlocks()) {
        // The edge is judged column by column, not by the piece's highest row. The cell above may
        // be missing, empty or held by another piece; it fails when the same piece holds it. An
        // input in a lower row therefore passes as long as its own column is open above it.
        const game::GridGPSlot* above = block->GetSlot()->GetLink(game::GridDirection::TOP);
        EXPECT_TRUE(above == nullptr || above->GetEntity() != piece)
            << block->node()->name() << " has a block above";
    }
    for (const auto& block : piece->GetOutBlocks()) {
        const game::GridGPSlot* below = block->GetSlot()->GetLink(game::GridDirection::BOTTOM);
        EXPECT_TRUE(below == nullptr || below->GetEntity() != piece)
            << block->node()->name() << " has a block below";
        EXPECT_NE(block->GetConnector(), nullptr);
    }

    ASSERT_FALSE(piece->GetActions().empty());
    int bullets = 0;
    for (const auto& action : piece->GetActions()) {
        // The cast turns away actions of another type, since the bullet sum below is built from
        // create-bullets actions.
        auto* create = dynamic_cast<game::GridGPObjectAction_CreateBullets*>(action.get());
        ASSERT_NE(create, nullptr);
        EXPECT_GE(create->GetBulletCount(), 1);
        EXPECT_LE(create->GetBulletCount(), 3);
        bullets += create->GetBulletCount();
    }
    switch (piece->GetDisplayType()) {
        case GridGPObject::DisplayType::ADDITIONER:
            ASSERT_NE(piece->GetCounterText(), nullptr);
            // The counter shows the sum over the actions, not their number: at level 0, actions of
            // 1 and 2 bullets read "+3".
            EXPECT_EQ(piece->GetCounterText()->text(), "+" + std::to_string(bullets));
            break;
        case GridGPObject::DisplayType::COUNT_TO_PLAY:
            ASSERT_NE(piece->GetCounterText(), nullptr);
            // A count of 1 would play on every hit and its counter would read "0/1" for good, so a
            // shipped counter has to ask for at least two hits.
            EXPECT_GE(piece->GetCountToPlayActions(), 2);
            EXPECT_EQ(piece->GetCounterText()->text(), "0/" + std::to_string(piece->GetCountToPlayActions()));
            break;
        case GridGPObject::DisplayType::NOTHING:
            break;
    }
}

// Walks the families found in the folder rather than a fixed list, so a new family is checked
// without touching the test.
TEST(GridContent, EveryFamilyHoldsFourToSixSoundKinds) {
    GridTestScene s(GridTestScene::Shipped());
    const auto families = s.tw().world().resources().LoadAll<GridGPSetData>("Grid/Sets");
    ASSERT_GE(families.size(), 2u);
    for (const GridGPSetData* family : families) {
        SCOPED_TRACE(family->path());
        EXPECT_GE(family->m_Objects.size(), 4u);
        EXPECT_LE(family->m_Objects.size(), 6u);
        std::set<std::string> keys;
        for (const GridGPObjectData* kind : family->m_Objects) {
            ASSERT_NE(kind, nullptr);
            // insert() gives false in its second member when the key is already in the set, which
            // is how a repeated key shows up. The set is new for each family, so two families may
            // share a key.
            EXPECT_TRUE(keys.insert(kind->m_Key).second) << "key used twice: " << kind->m_Key;
            CheckKind(s, kind);
        }
    }
    // Read last, so that problems met while the kinds were loaded and built above are counted as
    // well.
    EXPECT_TRUE(s.tw().world().resources().errors().empty()) << s.tw().world().resources().errors().Text();
}

// The first place in this family matters because GridManager hands out its front kind for every
// purchase until the tutorial step is done.
TEST(GridContent, TheTutorialFamilyStartsWithASingleBlock) {
    GridTestScene s(GridTestScene::Shipped());
    auto* family = s.tw().world().resources().Load<GridGPSetData>("Grid/Sets/Tutorial/Tutorial");
    ASSERT_NE(family, nullptr);
    ASSERT_FALSE(family->m_Objects.empty());
    for (const GridGPObjectData* kind : family->m_Objects) {
        CheckKind(s, kind);
    }
    GridGPObject* first = MakeKind(s, family->m_Objects.front());
    EXPECT_EQ(first->GetAllBlocks().size(), 1u);
}

// The walks follow the links exactly as written, so the content check names a link that is not
// returned and an input or output the main block cannot reach.
TEST(GridContent, TheCheckNamesOneWayLinksAndUnreachableInputsAndOutputs) {
    GridTestScene s;
    // The first row puts the main block at column 0, its neighbour at column 1, a gap at column 2
    // and an output at column 3. No neighbour link crosses the gap, so B03 cannot be reached. B01
    // can, because B00 still names it on its right; it is reported just for the missing way back.
    nlohmann::json document = GridTestScene::PieceDocument({"Xx.o", "i..."}, nlohmann::json::object(), false);
    document["children"][1]["components"][0].erase("m_LeftBlock");  // B01 does not name B00 back
    auto* piece = s.Build(document)->GetComponent<GridGPObject>();
    platform::ContentErrors errors;
    piece->Validate(errors);
    // Compares the whole list, so an extra message or a change of order fails too. The input under
    // the main block is linked properly and must not appear.
    EXPECT_EQ(errors.lines(),
              (std::vector<std::string>{
                  "Piece:GridGPObject: block \"B00\" names \"B01\" as its right neighbour, which does not "
                  "name it back",
                  "Piece:GridGPObject.m_OutBlocks[0]: block \"B03\" is not reachable from the main block "
                  "through the neighbour links",
              }));

    // The counterpart: a full two by two piece with its links intact gives no message, so the
    // check does not complain about sound pieces.
    platform::ContentErrors none;
    s.MakePiece({"Ii", "oO"})->Validate(none);
    EXPECT_TRUE(none.empty()) << none.Text();
}

// Templates the game clones while it plays, each without the component it looks for: the check names
// the template's own file (the game used to log an error and play on with a piece short).
TEST(GridContent, TheCheckNamesTemplatesWithoutWhatTheGameClonesThemFor) {
    const test::ContentCopy content;
    // The three edits fail in different ways: here the first component goes, the connector loses
    // all of its components, and the ell keeps its GridGPObject but loses a reference inside it.
    content.Edit("prefabs/grid/actions/bullets_1.json", [](nlohmann::json& d) { d["components"].erase(0); });
    content.Edit("prefabs/grid/connector.json",
                 [](nlohmann::json& d) { d["components"] = nlohmann::json::array(); });
    content.Edit("prefabs/grid/pieces/blocks/ell.json", [](nlohmann::json& d) {
        test::ContentCopy::Component(d, "GridGPObject").erase("m_ChoiceItem");
    });
    const std::vector<std::string> lines = content.CheckLines();
    // Looks for the text anywhere in a line, because the messages may carry more around it, and
    // accepts other lines next to the wanted ones.
    const auto has = [&lines](const std::string& part) {
        return std::any_of(lines.begin(), lines.end(),
                           [&part](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(
        has("the prefab content/prefabs/grid/actions/bullets_1.json has no GridGPObjectAction on its root"))
        << testing::PrintToString(lines);
    EXPECT_TRUE(
        has("m_GridBlockConnectorPrefab: the prefab content/prefabs/grid/connector.json has no "
            "GridGPBlockConnector on its root"))
        << testing::PrintToString(lines);
    EXPECT_TRUE(
        has("the prefab content/prefabs/grid/pieces/blocks/ell.json has a GridGPObject whose m_ChoiceItem "
            "names nothing"))
        << testing::PrintToString(lines);
}

}  // namespace
