#pragma once

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Sequence.h"

namespace platform {
class ContentErrors;
class FieldVisitor;
class Node;
class RectTransform;
}  // namespace platform

namespace game {

// A short horizontal shake of an interface element, on real time: the element swings left and right
// about where it stands, the swing dying out over the duration, and ends exactly where it started. A
// shake asked for during a shake starts again from the resting place. It says "no" to a tap that
// cannot act (a buy without coins, an upgrade without gems).
class ShakeUI final : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    // The node's shake, added with the default look when it has none yet.
    static ShakeUI* Of(platform::Node& _Node);

    void Play();
    bool IsPlaying() const { return sequenceCount() > 0; }
    // Horizontal offset from the resting place at a normalised time (0 at both ends).
    float OffsetAt(float _T) const;

protected:
    void OnDisable() override;

private:
    platform::Sequence ShakeSequence();
    platform::RectTransform* Rect() const;
    void Settle();

    // Editor-set.
    float m_Amplitude = 14.0f;
    float m_Duration = 0.35f;
    float m_Swings = 3.0f;

    platform::Vec2 m_RestPosition{};
};

}  // namespace game
