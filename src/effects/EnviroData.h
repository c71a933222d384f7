#pragma once

#include "platform/content/DataAsset.h"

namespace platform {
class FieldVisitor;
class Prefab;
}  // namespace platform

namespace game {

// One environment a match can take place in (background, ground, decoration). Matches cycle through
// the environments of the folder "Enviros" in order of m_Order, one per match played.
class EnviroData final : public platform::DataAsset {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) override;

    int m_Order = 0;
    const platform::Prefab* m_EnviroPrefab = nullptr;  // its root carries an Enviro
};

}  // namespace game
