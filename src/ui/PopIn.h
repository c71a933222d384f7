#pragma once

#include "platform/math/Curve.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"

namespace game {

// How screens bring something in: after a delay, the node's scale follows the curve from 0 over the
// duration (a curve that overshoots 1 and settles gives the pop), on real time.
class PopIn {
public:
    // The scale starts at 0 at once. `_Curve` must outlive the sequence (a field of the owner).
    static platform::Sequence Play(const platform::Time& _Clock, platform::Ref<platform::Node> _Node,
                                   float _Delay, float _Duration, const platform::Curve& _Curve);
    // 0 -> 1.1 -> 1 in about a quarter of a second.
    static platform::Curve Overshoot();
};

}  // namespace game
