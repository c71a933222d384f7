#pragma once

#include <vector>

#include "grid/GridGPEntityData.h"

namespace game {

// One kind of piece the player can buy: its shape (the entity template), alternative shapes, and the
// actions every piece of the kind carries.
class GridGPObjectData : public GridGPEntityData {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) override;

    // One template per rotation of the same kind; kept for the editor, nothing plays them.
    std::vector<const platform::Prefab*> m_RotationPrefabs;
    // Cloned, in order, into every piece of this kind.
    std::vector<const platform::Prefab*> m_ActionPrefabs;
};

}  // namespace game
