#pragma once

#include <functional>

#include "platform/scene/Sequence.h"

namespace platform {
class Curve;
class Time;
}  // namespace platform

namespace game {

// An eased change over a number of seconds of game time: each frame the normalised time t grows by the
// frame's scaled delta over the duration and `_Step` gets the curve's value at t clamped to [0, 1];
// the first frame that finds t at 1 or beyond calls `_End` (the exact end value) and finishes.
// The first step runs at once, in the frame the sequence starts. A pause holds it (not PlayRealtime).
class CurveSequence {
public:
    // `_Curve` must outlive the sequence (a field of the owning component); `_Clock` is the owner's World's
    // clock (`world().time()`).
    static platform::Sequence Play(const platform::Time& _Clock, float _Duration,
                                   const platform::Curve& _Curve, std::function<void(float)> _Step,
                                   std::function<void()> _End);
    // The same on unscaled time: it runs while the game is paused (screens, the chest).
    static platform::Sequence PlayRealtime(const platform::Time& _Clock, float _Duration,
                                           const platform::Curve& _Curve, std::function<void(float)> _Step,
                                           std::function<void()> _End);

private:
    static platform::Sequence Run(const platform::Time& _Clock, bool _Realtime, float _Duration,
                                  const platform::Curve& _Curve, std::function<void(float)> _Step,
                                  std::function<void()> _End);
};

}  // namespace game
