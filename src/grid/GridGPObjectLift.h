#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Node;
}

namespace game {

class GridGPObject;

// How a piece in the hand looks: drawn over every other piece, a little bigger, and casting a dark
// translucent copy of its blocks down and to the right, as if lifted off the board. Dropping it puts
// it back among the others at its normal size, without the shadow (where it lands then sets its own
// scale: half size on the board).
class GridGPObjectLift final : public platform::Component {
public:
    static constexpr float c_LiftScale = 1.1f;
    // Sorting order of a held piece's group: over every piece left on the board or the grid.
    static constexpr int c_HeldSortingOrder = 100;
    // Offset of the shadow from each block, in the block's own units (a block is one unit wide).
    static constexpr platform::Vec2 c_ShadowOffset{0.16f, -0.2f};
    static constexpr platform::Color c_ShadowColor{0.02f, 0.03f, 0.08f, 0.5f};

    // The piece's lift, added when it has none yet.
    static GridGPObjectLift* Of(GridGPObject& _Object);

    void Enable(bool _Lift);
    bool IsLifted() const { return m_IsLifted; }
    // One shadow per block while lifted; empty otherwise.
    const std::vector<platform::Ref<platform::Node>>& GetShadows() const { return m_Shadows; }

private:
    void CreateShadows(const GridGPObject& _Object);
    void ClearShadows();

    bool m_IsLifted = false;
    std::vector<platform::Ref<platform::Node>> m_Shadows;
};

}  // namespace game
