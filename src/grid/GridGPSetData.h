#pragma once

#include <vector>

#include "platform/content/DataAsset.h"

namespace game {

class GridGPObjectData;

// One family of piece kinds. A kind's position in the family also picks its colours.
class GridGPSetData : public platform::DataAsset {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) override;

    std::vector<GridGPObjectData*> m_Objects;
};

}  // namespace game
