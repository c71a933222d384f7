#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Vec2.h"
#include "platform/math/Vec2Int.h"
#include "platform/math/Vec3.h"
#include "support/TestWorld.h"

namespace game {
class GridGP;
class GridGPObject;
class GridManager;
}  // namespace game

namespace test {

// A small world for the grid tests: the fixture content of tests/fixtures/grid, a grid manager, and
// helpers that build grids and pieces from short descriptions.
class GridTestScene {
public:
    // The fixture content by default; the shipped content (with its own cell and connector templates)
    // for tests of what ships.
    GridTestScene();
    struct Content {
        std::filesystem::path dir;
        std::string cellPrefab;
        std::string connectorPrefab;
    };
    explicit GridTestScene(const Content& content);
    static Content Shipped();

    TestWorld& tw() { return m_World; }
    platform::Scene& scene() { return m_World.scene(); }
    game::GridManager* manager() const { return m_Manager; }

    // A grid of `size` cells, `slotSize` apart, cell (0, 0) at `corner`.
    game::GridGP* MakeGrid(platform::Vec2Int size, platform::Vec2 slotSize = {1.0f, 1.0f},
                           platform::Vec3 corner = {0.0f, 0.0f, 0.0f});

    // A piece drawn as rows of characters, top row first, one character a cell:
    //   '.' no block; 'x' a block; 'i' an input block; 'o' an output block; 'b' both.
    // The one upper-case character is the main block. Blocks touching in the picture are neighbours;
    // input and output lists are in reading order. Block nodes are named "B<row><column>" and sit one
    // unit apart with the picture's top-left block at the root. `object` adds fields to the piece's
    // GridGPObject ("m_DisplayType", ...); `counter` gives it a counter label.
    game::GridGPObject* MakePiece(const std::vector<std::string>& rows,
                                  nlohmann::json object = nlohmann::json::object(), bool counter = false);

    // The document MakePiece builds, for tests that want to change it.
    static nlohmann::json PieceDocument(const std::vector<std::string>& rows, nlohmann::json object,
                                        bool counter);

    // Attaches `piece` with its main block on `cell` after checking that it fits; false when it does not.
    static bool Place(game::GridGP* grid, game::GridGPObject* piece, platform::Vec2Int cell);

    platform::Node* Build(const nlohmann::json& document, platform::Node* parent = nullptr);

private:
    Content m_Content;
    TestWorld m_World;
    game::GridManager* m_Manager = nullptr;
};

}  // namespace test
