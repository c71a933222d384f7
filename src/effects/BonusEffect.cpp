/*
 * Play runs one curve-driven sequence that lerps the node from the given point to m_Offset above
 * it, then destroys the whole node.
 */
#include "effects/BonusEffect.h"

#include "core/CurveSequence.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace game {

RR_REGISTER_COMPONENT(BonusEffect);

void BonusEffect::Fields(platform::FieldVisitor& f) {
    f("m_Offset", m_Offset);
    f("m_Duration", m_Duration);
    f("m_Curve", m_Curve);
}

void BonusEffect::Validate(platform::ContentErrors& errors) const {
    if (m_Duration <= 0.0f) {
        errors.Add(platform::ContentErrors::Where(*this, "m_Duration"), "must be above 0");
    }
}

void BonusEffect::Play(platform::Vec3 _FromPos) {
    // Without this, a second Play would leave two sequences moving one node, and the older would
    // destroy it before the newer had finished.
    StopSequence(m_Rise);
    const platform::Vec3 to = _FromPos + platform::Vec3{0.0f, m_Offset, 0.0f};
    platform::Node* self = node();
    m_Rise = StartSequence(CurveSequence::Play(
        world().time(), m_Duration, m_Curve,
        [self, _FromPos, to](float _Value) { self->SetPosition(platform::Lerp(_FromPos, to, _Value)); },
        [self] { platform::Destroy(self); }));
}

}  // namespace game
