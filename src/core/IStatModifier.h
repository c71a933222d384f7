#pragma once

#include <string_view>

#include "core/FeatureParam.h"

namespace game {

// How a stat modifier combines with the stored value v, given the argument x.
enum class ModifierType : int {
    OFFSET = 0,          // v + x; a missing stat is created with x
    MULTIPLIER = 1,      // v * x; a missing stat is an error
    OVERRIDE = 2,        // x; a missing stat is created
    OFFSET_PERCENT = 3,  // v + v * x (0.1 adds 10 %); a missing stat is an error
};

// Anything whose stats can be read and modified without knowing its class (trucks, weapon slots,
// weapons). Implementations keep their own stat map and forward to GameSystem.
class IStatModifier {
public:
    virtual ~IStatModifier() = default;

    virtual float GetStat(std::string_view _Key) const = 0;
    virtual void ApplyStatModifier(std::string_view _Key, float _Value, ModifierType _Modifier) = 0;
    virtual void RegisterFeature(std::string_view _Key, int _Identifier, FeatureParams _Params) = 0;
    virtual void UnregisterFeature(std::string_view _Key, int _Identifier) = 0;

protected:
    IStatModifier() = default;
    IStatModifier(const IStatModifier&) = default;
    IStatModifier& operator=(const IStatModifier&) = default;
};

}  // namespace game
