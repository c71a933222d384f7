#pragma once

#include "platform/math/Curve.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

namespace platform {
class ContentErrors;
class FieldVisitor;
}  // namespace platform

namespace game {

// A floating bonus: Play(from) rises the object from `from` to `m_Offset` above it over `m_Duration`
// seconds of game time, eased by `m_Curve` (clamped to 0..1), and destroys it at the end. A pause holds
// it; a second Play starts the rise again from its own point.
class BonusEffect final : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    void Play(platform::Vec3 _FromPos);

private:
    // Editor-set.
    float m_Offset = 1.0f;
    float m_Duration = 1.0f;
    platform::Curve m_Curve = platform::Curve::Linear();

    platform::SequenceHandle m_Rise;
};

}  // namespace game
