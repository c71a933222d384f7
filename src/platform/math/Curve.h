#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One key of a curve. Tangents are slopes (value per unit of time); an infinite tangent on either side
// of a segment holds the left key's value across it (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// An editor-authored float curve: cubic Hermite between keys, the end values held outside them.
// Callers usually evaluate it at a normalised time 0..1.
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> k) : keys(std::move(k)) { SortKeys(); }

    // A straight line from (t0, v0) to (t1, v1); by default 0 to 1 over 0..1 ("linear").
    static Curve Linear(float t0 = 0.0f, float v0 = 0.0f, float t1 = 1.0f, float v1 = 1.0f);
    // Flat at both ends, smooth in between; by default 0 to 1 over 0..1 ("easeInOut").
    static Curve EaseInOut(float t0 = 0.0f, float v0 = 0.0f, float t1 = 1.0f, float v1 = 1.0f);
    // The same value everywhere ("constant1" is Constant(1)).
    static Curve Constant(float v);
    // The shorthand names content may use for a curve: "linear", "easeInOut", "constant<number>"
    // ("constant1", "constant0.5", "constant-2"). Empty for any other text.
    static std::optional<Curve> FromShorthand(std::string_view name);

    // The value at `t`; 0 for a curve without keys.
    float Evaluate(float t) const;
    // Inserts a key in time order (after any key with the same time).
    void AddKey(Keyframe key);
    // Puts the keys in time order; call after editing `keys` directly.
    void SortKeys();

    // In time order. Public so content can read and write it.
    std::vector<Keyframe> keys;
};

}  // namespace platform
