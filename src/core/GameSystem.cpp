/*
 * Works on stat and feature maps that the caller passes in, keeping no state of its own here.
 * Stats are read with a default of zero and changed by one modifier at a time, with an optional
 * clamp on the result. Features are lists of registrations under a key, where the key's presence
 * alone means the feature is on. Registering and unregistering therefore keep the rule that no
 * list stays in the map empty, and parameter lookups fold over whatever registrations remain.
 */
#include "core/GameSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/services/Log.h"

namespace game {

float GameSystem::GetStat(const StatMap& _Stats, std::string_view _Key) {
    const auto it = _Stats.find(_Key);
    return it != _Stats.end() ? it->second : 0.0f;
}

void GameSystem::ApplyStatModifier(StatMap& _Stats, std::string_view _Key, float _Value,
                                   ModifierType _Modifier, bool _HasRange, float _MinRange, float _MaxRange) {
    // Each case must either leave this iterator on the stat's entry or return, because the clamp
    // at the end writes through it.
    auto it = _Stats.find(_Key);
    switch (_Modifier) {
        case ModifierType::OFFSET:
            if (it == _Stats.end()) {
                it = _Stats.emplace(std::string(_Key), _Value).first;
                // The new entry already holds the offset as its value; falling through to the
                // addition would count it twice.
                break;
            }
            it->second += _Value;
            break;
        case ModifierType::MULTIPLIER:
            // A missing stat has no base to scale, so it is reported and not created, unlike with
            // OFFSET and OVERRIDE.
            if (it == _Stats.end()) {
                platform::Log::Error("Can't multiply on " + std::string(_Key));
                return;
            }
            it->second *= _Value;
            break;
        case ModifierType::OVERRIDE:
            it = _Stats.insert_or_assign(std::string(_Key), _Value).first;
            break;
        case ModifierType::OFFSET_PERCENT:
            if (it == _Stats.end()) {
                platform::Log::Error("Can't offset percent on " + std::string(_Key));
                return;
            }
            // The value is a fraction of the current stat: 200 with 0.1 becomes 220, where
            // MULTIPLIER would make it 20.
            it->second += it->second * _Value;
            break;
        default:
            platform::Log::Error("[GameSystem] Unknown modifier " +
                                 std::to_string(static_cast<int>(_Modifier)) + " on " + std::string(_Key));
            return;
    }
    // Limits the whole stat, not the change: 80 offset by 30 within 0 to 100 ends at 100. A stat
    // created just above is limited too.
    if (_HasRange) {
        float& value = it->second;
        if (value < _MinRange) {
            value = _MinRange;
        } else if (value > _MaxRange) {
            value = _MaxRange;
        }
    }
}

std::string GameSystem::GetFormatedStatValue(float _Value, bool _ToPercent, bool _IsMultiplier,
                                             int _DigitCount, bool _DisplaySign) {
    double value = _Value;
    if (_ToPercent) {
        // A multiplier is shown as its distance from 1: 1.25 becomes 0.25 and then reads "25%", or
        // "+25%" with the sign displayed and no decimals.
        if (_IsMultiplier) {
            value -= 1.0;
        }
        value *= 100.0;
    }
    // Without a sign the direction is lost: a multiplier of 0.75 reads "25%", just as 1.25 does.
    if (!_DisplaySign) {
        value = std::fabs(value);
    }
    const int digits = _DigitCount < 0 ? 0 : _DigitCount;
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.*f", digits, value);
    std::string text = buffer;
    // A value that rounds to zero reads as zero, never "-0".
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    if (_DisplaySign && value > 0.0) {
        text.insert(0, "+");
    }
    if (_ToPercent) {
        text += '%';
    }
    return text;
}

void GameSystem::RegisterFeature(FeatureMap& _Features, std::string_view _Key, int _Identifier,
                                 FeatureParams _Params) {
    auto it = _Features.find(_Key);
    if (it == _Features.end()) {
        it = _Features.emplace(std::string(_Key), std::vector<FeatureParam>{}).first;
    } else {
        for (FeatureParam& param : it->second) {
            // Registering again under the same identifier swaps the parameters in place, so an
            // identifier appears at most once per key and one unregister removes it.
            if (param.m_Identifier == _Identifier) {
                param.m_Params = std::move(_Params);
                return;
            }
        }
    }
    it->second.push_back(FeatureParam{_Identifier, std::move(_Params)});
}

void GameSystem::UnregisterFeature(FeatureMap& _Features, std::string_view _Key, int _Identifier) {
    const auto it = _Features.find(_Key);
    if (it == _Features.end()) {
        return;
    }
    std::vector<FeatureParam>& list = it->second;
    for (auto param = list.begin(); param != list.end(); ++param) {
        if (param->m_Identifier == _Identifier) {
            list.erase(param);
            break;
        }
    }
    // Dropping the emptied list is what turns the feature off, since IsFeatureEnabled looks only
    // for the key.
    if (list.empty()) {
        _Features.erase(it);
    }
}

bool GameSystem::IsFeatureEnabled(const FeatureMap& _Features, std::string_view _Key) {
    return _Features.find(_Key) != _Features.end();
}

float GameSystem::GetFeatureParam(const FeatureMap& _Features, std::string_view _Key, int _ParamIndex,
                                  FeatureParamFilter _ParamFilter) {
    const auto it = _Features.find(_Key);
    if (it == _Features.end()) {
        return 0.0f;
    }
    // MIN and MAX start at the opposite extreme so that the first parameter read replaces it;
    // AVERAGE starts its sum at zero.
    float value = 0.0f;
    if (_ParamFilter == FeatureParamFilter::MIN) {
        value = std::numeric_limits<float>::max();
    } else if (_ParamFilter == FeatureParamFilter::MAX) {
        value = std::numeric_limits<float>::lowest();
    }
    int counted = 0;
    for (const FeatureParam& param : it->second) {
        // The index is tested for being negative before the cast, which would turn it into a huge
        // unsigned number.
        if (!param.m_Params || _ParamIndex < 0 ||
            static_cast<std::size_t>(_ParamIndex) >= param.m_Params->size()) {
            platform::Log::Error("[GameSystem] Feature " + std::string(_Key) + " registered by " +
                                 std::to_string(param.m_Identifier) + " has no parameter " +
                                 std::to_string(_ParamIndex));
            continue;
        }
        const float p = (*param.m_Params)[static_cast<std::size_t>(_ParamIndex)];
        switch (_ParamFilter) {
            case FeatureParamFilter::MIN:
                value = std::min(value, p);
                break;
            case FeatureParamFilter::MAX:
                value = std::max(value, p);
                break;
            case FeatureParamFilter::AVERAGE:
                value += p;
                break;
        }
        // Counts only registrations that had the parameter: values 2 and 5 plus one registration
        // without it average 3.5, not a third of 7.
        ++counted;
    }
    if (_ParamFilter == FeatureParamFilter::AVERAGE) {
        return counted > 0 ? value / static_cast<float>(counted) : 0.0f;
    }
    return value;
}

}  // namespace game
