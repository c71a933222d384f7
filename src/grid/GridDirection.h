#pragma once

namespace game {

// The four neighbours of a cell, and of a block inside its piece. Every walk over cells and blocks
// visits them in this order, so the order is part of the rules (it decides which cells a fit test
// lists first).
enum class GridDirection { TOP, BOTTOM, LEFT, RIGHT };

inline constexpr GridDirection c_GridDirections[] = {GridDirection::TOP, GridDirection::BOTTOM,
                                                     GridDirection::LEFT, GridDirection::RIGHT};

constexpr GridDirection Opposite(GridDirection _Direction) {
    switch (_Direction) {
        case GridDirection::TOP:
            return GridDirection::BOTTOM;
        case GridDirection::BOTTOM:
            return GridDirection::TOP;
        case GridDirection::LEFT:
            return GridDirection::RIGHT;
        case GridDirection::RIGHT:
            return GridDirection::LEFT;
    }
    return _Direction;
}

// "top", "bottom", "left" or "right", for messages.
constexpr const char* DirectionName(GridDirection _Direction) {
    switch (_Direction) {
        case GridDirection::TOP:
            return "top";
        case GridDirection::BOTTOM:
            return "bottom";
        case GridDirection::LEFT:
            return "left";
        case GridDirection::RIGHT:
            return "right";
    }
    return "";
}

// The one of four things (links, neighbour blocks) that lies in that direction.
template <class T>
constexpr T& ByDirection(GridDirection _Direction, T& _Top, T& _Bottom, T& _Left, T& _Right) {
    switch (_Direction) {
        case GridDirection::TOP:
            return _Top;
        case GridDirection::BOTTOM:
            return _Bottom;
        case GridDirection::LEFT:
            return _Left;
        case GridDirection::RIGHT:
            return _Right;
    }
    return _Top;
}

}  // namespace game
