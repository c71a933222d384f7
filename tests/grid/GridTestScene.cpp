/*
 * Turns short descriptions into JSON documents and instantiates them in a test world. The
 * constructor opens the world on a content folder and builds the grid manager first; grids and
 * pieces then go through the same Build step, which throws when the resources hold errors. Pieces
 * come from character pictures that PieceDocument turns into block nodes with neighbour
 * references. A new piece lies on no grid; Place checks the fit and attaches it.
 */
#include "grid/GridTestScene.h"

#include <cctype>
#include <stdexcept>

#include "grid/GridGP.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPSlot.h"
#include "grid/GridManager.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace test {

using nlohmann::json;

namespace {

TestWorld::Options OptionsFor(const GridTestScene::Content& content) {
    TestWorld::Options options;
    options.contentDir = content.dir;
    return options;
}

// Row 1, column 2 gives "B12". There is no separator, so a name identifies one block as long as
// both indices are single digits.
std::string BlockName(size_t row, size_t column) {
    return "B" + std::to_string(row) + std::to_string(column);
}

}  // namespace

GridTestScene::GridTestScene()
    : GridTestScene(Content{FixturesDir() / "grid", "@prefabs/cell", "@prefabs/connector"}) {}

GridTestScene::Content GridTestScene::Shipped() {
    return Content{ContentDir(), "@prefabs/grid/cell", "@prefabs/grid/connector"};
}

GridTestScene::GridTestScene(const Content& content) : m_Content(content), m_World(OptionsFor(content)) {
    platform::Node* managerNode = Build(json{
        {"name", "GridManager"},
        {"components",
         json::array({{{"type", "GridManager"}, {"m_GridBlockConnectorPrefab", content.connectorPrefab}}})}});
    m_Manager = managerNode->GetComponent<game::GridManager>();
}

platform::Node* GridTestScene::Build(const json& document, platform::Node* parent) {
    platform::World& world = m_World.world();
    platform::Node* node = platform::InstantiateDocument(document, world.scene(), world.resources(), parent);
    // A node can come back even though parts of its document failed, so the error list is checked
    // too. The list belongs to the world's resources, not to this call: an earlier error still in
    // it also throws here.
    if (node == nullptr || !world.resources().errors().empty()) {
        throw std::runtime_error("fixture document did not build: " + world.resources().errors().Text());
    }
    return node;
}

game::GridGP* GridTestScene::MakeGrid(platform::Vec2Int size, platform::Vec2 slotSize,
                                      platform::Vec3 corner) {
    platform::Node* node = Build(
        json{{"name", "Grid"},
             {"components", json::array({{{"type", "GridGP"},
                                          {"m_TopLeftCorner", "Corner"},
                                          {"m_Size", {size.x, size.y}},
                                          {"m_SlotPrefab", m_Content.cellPrefab},
                                          {"m_SlotSize", {slotSize.x, slotSize.y}},
                                          {"m_SlotContainer", "Cells"}}})},
             {"children", json::array({{{"name", "Corner"}, {"position", {corner.x, corner.y, corner.z}}},
                                       {{"name", "Cells"}}})}});
    auto* grid = node->GetComponent<game::GridGP>();
    // Generate needs the corner, cell prefab and container references, which Build has filled in
    // by now.
    grid->Generate();
    return grid;
}

// Example: the single row "Xo" gives blocks B00 and B01. B00 is the main block with m_RightBlock
// "B01:GridGPBlock", B01 points back through m_LeftBlock, and the output list holds B01 alone.
json GridTestScene::PieceDocument(const std::vector<std::string>& rows, json object, bool counter) {
    // Reads '.' outside the picture, so edges and rows of unequal length need no special case. The
    // indices are signed because the callers pass r - 1 and c - 1, which are -1 at the border.
    auto at = [&](long r, long c) -> char {
        if (r < 0 || c < 0 || r >= static_cast<long>(rows.size()) || c >= static_cast<long>(rows[r].size())) {
            return '.';
        }
        return rows[r][c];
    };
    json blocks = json::array();
    json all = json::array();
    json inputs = json::array();
    json outputs = json::array();
    std::string main;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const char ch = rows[r][c];
            if (ch == '.') {
                continue;
            }
            const std::string name = BlockName(r, c);
            const char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            // Upper case marks the main block on top of its kind: 'I' is both the main block and
            // an input. With several upper-case letters the last in reading order is kept.
            if (ch != kind) {
                main = name;
            }
            json block = {{"type", "GridGPBlock"}};
            const long lr = static_cast<long>(r);
            const long lc = static_cast<long>(c);
            // References are plain text here, so a block may name a neighbour that is written
            // later. The unsigned r - 1 cannot wrap: at() answers '.' for row -1.
            if (at(lr - 1, lc) != '.') {
                block["m_TopBlock"] = BlockName(r - 1, c) + ":GridGPBlock";
            }
            if (at(lr + 1, lc) != '.') {
                block["m_BottomBlock"] = BlockName(r + 1, c) + ":GridGPBlock";
            }
            if (at(lr, lc - 1) != '.') {
                block["m_LeftBlock"] = BlockName(r, c - 1) + ":GridGPBlock";
            }
            if (at(lr, lc + 1) != '.') {
                block["m_RightBlock"] = BlockName(r, c + 1) + ":GridGPBlock";
            }
            // Rows run downwards while y runs upwards, hence the minus: row 2, column 1 lies at
            // (1, -2, 0).
            blocks.push_back({{"instance", "@prefabs/block"},
                              {"name", name},
                              {"position", {static_cast<float>(c), -static_cast<float>(r), 0.0f}},
                              {"components", json::array({block})}});
            all.push_back(name + ":GridGPBlock");
            if (kind == 'i' || kind == 'b') {
                inputs.push_back(name + ":GridGPBlock");
            }
            if (kind == 'o' || kind == 'b') {
                outputs.push_back(name + ":GridGPBlock");
            }
        }
    }
    if (main.empty()) {
        throw std::runtime_error("a piece picture needs one upper-case main block");
    }
    json component = {{"type", "GridGPObject"},   {"m_MainBlock", main + ":GridGPBlock"},
                      {"m_AllBlocks", all},       {"m_InBlocks", inputs},
                      {"m_OutBlocks", outputs},   {"m_GlowContainer", "Glow"},
                      {"m_DarkContainer", "Dark"}};
    // Applied after the generated fields, so a caller can replace one of them, such as m_InBlocks.
    // The counter reference is set later still and wins over `object`.
    for (const auto& [key, value] : object.items()) {
        component[key] = value;
    }
    json children = blocks;
    children.push_back({{"name", "Glow"}});
    children.push_back({{"name", "Dark"}});
    if (counter) {
        children.push_back({{"instance", "@prefabs/counter"}, {"name", "Counter"}});
        component["m_CounterText"] = "Counter:TextRenderer";
    }
    return json{{"name", "Piece"},
                {"layer", "GridObject"},
                {"components", json::array({{{"type", "BoxCollider"}}, component})},
                {"children", children}};
}

game::GridGPObject* GridTestScene::MakePiece(const std::vector<std::string>& rows, json object,
                                             bool counter) {
    return Build(PieceDocument(rows, std::move(object), counter))->GetComponent<game::GridGPObject>();
}

bool GridTestScene::Place(game::GridGP* grid, game::GridGPObject* piece, platform::Vec2Int cell) {
    std::vector<platform::Ref<game::GridGPSlot>> covered;
    game::GridGPSlot* slot = grid->GetSlot(cell);
    // `covered` is demanded by the call and not used afterwards. Attach runs only once the fit is
    // confirmed, so a refusal leaves the piece unattached.
    if (!piece->CanAttachTo(slot, {}, covered)) {
        return false;
    }
    piece->Attach(slot, true);
    return true;
}

}  // namespace test
