#pragma once

#include <string>

#include "platform/math/Curve.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"

namespace platform {
class Text;
}

namespace game {

// A short text that drifts away from where it appeared and fades, on real time, then goes.
class TextUIFeedback : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;

    void Play(const std::string& _Text, platform::Vec3 _FromUIPos);
    const platform::Text* GetText() const { return m_Text.get(); }

private:
    platform::Sequence PlaySequence(platform::Vec3 _From);

    platform::Ref<platform::Text> m_Text;
    float m_TextDuration = 1.0f;
    platform::Curve m_TextCurve;
    platform::Curve m_ColorCurve;
    platform::Vec3 m_TextOffset{};
};

}  // namespace game
