#pragma once

#include <memory>
#include <vector>

namespace game {

// The parameters of one feature registration. The list is shared with whoever registered it: the
// registering object may keep its own handle and change the values in place.
using FeatureParams = std::shared_ptr<const std::vector<float>>;

// How GameSystem::GetFeatureParam folds one parameter over every registration of a feature.
enum class FeatureParamFilter : int {
    MIN = 0,
    MAX = 1,
    AVERAGE = 2,
};

// One registration of a feature: who registered it and with which parameters.
struct FeatureParam {
    int m_Identifier = 0;
    FeatureParams m_Params;
};

}  // namespace game
