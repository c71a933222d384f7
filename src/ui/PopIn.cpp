/*
 * Runs a scale animation as a coroutine that sets the node's scale frame by frame and resolves the
 * node again each time, so a null reference is skipped.
 */
#include "ui/PopIn.h"

#include <algorithm>

#include "platform/scene/Time.h"

namespace game {

namespace {

void SetScale(const platform::Ref<platform::Node>& _Node, float _Scale) {
    if (platform::Node* node = _Node.get()) {
        node->SetLocalScale(platform::Vec3{_Scale, _Scale, _Scale});
    }
}

}  // namespace

platform::Sequence PopIn::Play(const platform::Time& _Clock, platform::Ref<platform::Node> _Node,
                               float _Delay, float _Duration, const platform::Curve& _Curve) {
    const platform::Curve* curve = &_Curve;
    SetScale(_Node, 0.0f);
    if (_Delay > 0.0f) {
        co_await platform::RealSeconds(_Delay);
    }
    for (float t = 0.0f; t < 1.0f;) {
        // A duration of 0 or less finishes in one pass; min makes the last step land on exactly 1.
        t = _Duration > 0.0f ? std::min(1.0f, t + _Clock.unscaledDelta() / _Duration) : 1.0f;
        // Not clamped: the overshoot is the point.
        SetScale(_Node, curve->Evaluate(t));
        co_await platform::NextFrame();
    }
    // Ends at full size even if the curve's last value is not 1.
    SetScale(_Node, 1.0f);
}

platform::Curve PopIn::Overshoot() {
    return platform::Curve({{0.0f, 0.0f, 0.0f, 4.0f}, {0.7f, 1.1f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

}  // namespace game
