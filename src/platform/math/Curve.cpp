#include "platform/math/Curve.h"

#include "platform/math/FloatText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace platform {

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero. With slope 0 the curve is a step: v0 up to and at t0, v1
    // after it.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    return Curve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

Curve Curve::Constant(float v) {
    return Curve({{0.0f, v, 0.0f, 0.0f}, {1.0f, v, 0.0f, 0.0f}});
}

std::optional<Curve> Curve::FromShorthand(std::string_view name) {
    if (name == "linear") {
        return Linear();
    }
    if (name == "easeInOut") {
        return EaseInOut();
    }
    constexpr std::string_view kConstant = "constant";
    if (name.substr(0, kConstant.size()) == kConstant && name.size() > kConstant.size()) {
        const std::string_view number = name.substr(kConstant.size());
        if (const std::optional<float> v = ParseFloat(number)) {
            return Constant(*v);
        }
    }
    return std::nullopt;
}

float Curve::Evaluate(float t) const {
    if (keys.empty()) {
        return 0.0f;
    }
    // NaN compares false with every key time, so the search below would return end() and k1 would
    // read past the last key.
    if (std::isnan(t) || t <= keys.front().time) {
        return keys.front().value;
    }
    if (t >= keys.back().time) {
        return keys.back().value;
    }
    // The first key after t; t lies strictly inside the keys, so both neighbours exist.
    const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                       [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f) {
        return k1.value;
    }
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) {
        return k0.value;
    }
    // Cubic Hermite on s in 0..1; tangents are per unit of time, so they scale by the segment length.
    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // EaseInOut() at t = 0.25 has s2 = 0.0625 and s3 = 0.015625, so h01 and the result are
    // 0.15625.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

void Curve::AddKey(Keyframe key) {
    const auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                                     [](float time, const Keyframe& k) { return time < k.time; });
    keys.insert(at, key);
}

void Curve::SortKeys() {
    const auto earlier = [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; };
    // Keys already in order (nearly every curve) are left as they are: a stable sort would take a
    // buffer from the heap only to move nothing.
    if (!std::is_sorted(keys.begin(), keys.end(), earlier)) {
        std::stable_sort(keys.begin(), keys.end(), earlier);
    }
}

}  // namespace platform
