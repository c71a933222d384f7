/*
 * Runs a timed change as a coroutine that reports one eased value per frame. Play and PlayRealtime
 * differ only in the clock delta they make Run read. The callbacks are taken by value, so they
 * live in the coroutine across its suspensions.
 */
#include "core/CurveSequence.h"

#include <algorithm>

#include "platform/math/Curve.h"
#include "platform/scene/Time.h"

namespace game {

platform::Sequence CurveSequence::Play(const platform::Time& _Clock, float _Duration,
                                       const platform::Curve& _Curve, std::function<void(float)> _Step,
                                       std::function<void()> _End) {
    return Run(_Clock, false, _Duration, _Curve, std::move(_Step), std::move(_End));
}

platform::Sequence CurveSequence::PlayRealtime(const platform::Time& _Clock, float _Duration,
                                               const platform::Curve& _Curve,
                                               std::function<void(float)> _Step, std::function<void()> _End) {
    return Run(_Clock, true, _Duration, _Curve, std::move(_Step), std::move(_End));
}

platform::Sequence CurveSequence::Run(const platform::Time& _Clock, bool _Realtime, float _Duration,
                                      const platform::Curve& _Curve, std::function<void(float)> _Step,
                                      std::function<void()> _End) {
    const platform::Curve* curve = &_Curve;
    float t = 0.0f;
    while (t < 1.0f) {
        const float delta = _Realtime ? _Clock.unscaledDelta() : _Clock.delta();
        // A duration of 0 or less is over after one step.
        t = _Duration > 0.0f ? t + delta / _Duration : 1.0f;
        // The result is clamped as well, so a curve that overshoots is cut off at 0 and 1.
        _Step(std::clamp(curve->Evaluate(t), 0.0f, 1.0f));
        co_await platform::NextFrame();
    }
    // Reached one frame after the last step: with duration 0.5 and deltas of 0.2, t goes 0.4, 0.8,
    // 1.2 and the fourth frame ends it.
    _End();
}

}  // namespace game
