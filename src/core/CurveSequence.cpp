#include "core/CurveSequence.h"

#include <algorithm>

#include "platform/math/Curve.h"
#include "platform/scene/Time.h"

namespace game {

platform::Sequence CurveSequence::Play(float _Duration, const platform::Curve& _Curve,
                                       std::function<void(float)> _Step, std::function<void()> _End) {
    const platform::Curve* curve = &_Curve;
    float t = 0.0f;
    while (t < 1.0f) {
        // A duration of 0 or less is over after one step.
        t = _Duration > 0.0f ? t + platform::Time::deltaTime() / _Duration : 1.0f;
        _Step(std::clamp(curve->Evaluate(t), 0.0f, 1.0f));
        co_await platform::NextFrame();
    }
    _End();
}

}  // namespace game
