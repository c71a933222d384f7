#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/FeatureParam.h"
#include "core/IStatModifier.h"

namespace game {

// Named numeric stats of one object ("Damage", "Cooldown", ...). A map that was never written is
// simply empty: every read treats a missing key as 0.
using StatMap = std::map<std::string, float, std::less<>>;

// Per feature key, every parameter set registered for it. A key is present only while its list holds
// at least one registration.
using FeatureMap = std::map<std::string, std::vector<FeatureParam>, std::less<>>;

// Stat and feature arithmetic shared by every owner of a stat map. Each owner keeps its own maps and
// passes them in.
class GameSystem {
public:
    GameSystem() = delete;

    // The stored value, or 0 when the key is missing. Never adds the key.
    static float GetStat(const StatMap& _Stats, std::string_view _Key);

    // Applies one modifier. With _HasRange the result of this modifier is clamped to
    // [_MinRange, _MaxRange]; a modifier that cannot apply (multiplying a missing stat) changes nothing.
    static void ApplyStatModifier(StatMap& _Stats, std::string_view _Key, float _Value,
                                  ModifierType _Modifier, bool _HasRange = false, float _MinRange = 0.0f,
                                  float _MaxRange = 0.0f);

    // Display text of a stat: (1.25, percent, multiplier, 0 digits, sign) reads "+25%".
    static std::string GetFormatedStatValue(float _Value, bool _ToPercent, bool _IsMultiplier,
                                            int _DigitCount, bool _DisplaySign);

    // Registers (or, for an identifier already registered under the key, replaces) a parameter set.
    static void RegisterFeature(FeatureMap& _Features, std::string_view _Key, int _Identifier,
                                FeatureParams _Params);
    static void UnregisterFeature(FeatureMap& _Features, std::string_view _Key, int _Identifier);
    static bool IsFeatureEnabled(const FeatureMap& _Features, std::string_view _Key);

    // Parameter _ParamIndex folded over every registration of the key; 0 when the feature is off.
    static float GetFeatureParam(const FeatureMap& _Features, std::string_view _Key, int _ParamIndex,
                                 FeatureParamFilter _ParamFilter);
};

}  // namespace game
