#pragma once

#include <vector>

#include "platform/scene/Ref.h"

namespace game {

class GridGPObject;

// One piece of a chain and the pieces it feeds. Built fresh by GridGP::GetNodeFromCoords for whoever
// asks; a tree, since every piece appears at most once.
struct GridObjectNode {
    // The piece; empty for a chain that starts on a free cell.
    platform::Ref<GridGPObject> m_Object;
    // Index in the piece's input blocks of the block the chain enters through; -1 when it enters
    // through a block that is not an input.
    int m_InBlockIndex = 0;
    // Parallel to m_NextNodes: the index of the output block each next piece was found under.
    std::vector<int> m_OutBlockIndexes;
    std::vector<GridObjectNode> m_NextNodes;
};

}  // namespace game
