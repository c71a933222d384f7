#pragma once

#include <string>

#include "platform/content/DataAsset.h"

namespace platform {
class Prefab;
}

namespace game {

// What every kind of piece has: a key (two pieces merge only when their keys are equal) and the
// template a piece of the kind is cloned from.
class GridGPEntityData : public platform::DataAsset {
public:
    void Fields(platform::FieldVisitor& f) override;

    std::string m_Key;
    const platform::Prefab* m_EntityPrefab = nullptr;
};

}  // namespace game
