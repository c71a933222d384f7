/*
 * Drives the scale of one node through a curve, either from a sequence or from Update, as
 * m_ExeOnUpdate chooses. Play, Stop and IsPlaying branch on that flag, and each mode keeps its own
 * running state: the live sequence, or m_IsPlaying with m_Time. Both modes meet in ScaleAt and
 * SetScale.
 */
#include "effects/PulseAnimUI.h"

#include <algorithm>
#include <cmath>

#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"

namespace game {

RR_REGISTER_COMPONENT(PulseAnimUI);

void PulseAnimUI::Fields(platform::FieldVisitor& f) {
    f("m_PlayOnEnable", m_PlayOnEnable);
    f("m_Loop", m_Loop);
    f("m_ExeOnUpdate", m_ExeOnUpdate);
    f("m_TargetTr", m_TargetTr);
    f("m_ScaleFactor", m_ScaleFactor);
    f("m_Duration", m_Duration);
    f("m_Curve", m_Curve);
}

void PulseAnimUI::Validate(platform::ContentErrors& errors) const {
    if (m_Duration <= 0.0f) {
        errors.Add(platform::ContentErrors::Where(*this, "m_Duration"), "must be above 0");
    }
}

void PulseAnimUI::OnEnable() {
    if (m_PlayOnEnable) {
        Play();
    }
}

void PulseAnimUI::Play() {
    if (!m_ExeOnUpdate) {
        // A pulse still running is dropped first, or two sequences would write the same scale in
        // turn.
        StopAllSequences();
        StartSequence(PulseSequence());
    } else {
        m_IsPlaying = true;
        m_Time = 0.0f;
    }
}

void PulseAnimUI::Stop() {
    if (m_ExeOnUpdate) {
        m_IsPlaying = false;
    } else {
        StopAllSequences();
    }
    // The scale is set to 1 on all three axes; a different scale the node had before the pulse is
    // not brought back.
    SetScale(1.0f);
}

bool PulseAnimUI::IsPlaying() const {
    return m_ExeOnUpdate ? m_IsPlaying : sequenceCount() > 0;
}

platform::Sequence PulseAnimUI::PulseSequence() {
    float t = 0.0f;
    while (true) {
        // A duration of 0 (refused by the content check) is one step straight to the end.
        t = m_Duration > 0.0f ? t + world().time().unscaledDelta() / m_Duration : 1.0f;
        SetScale(ScaleAt(t));
        co_await platform::NextFrame();
        // Checked after the wait, so the curve's end value stays for a frame before a single pulse
        // returns to 1.
        if (t >= 1.0f) {
            if (!m_Loop) {
                SetScale(1.0f);
                co_return;
            }
            // The overshoot is dropped: a t of 1.03 restarts from 0, not from 0.03.
            t = 0.0f;
        }
    }
}

void PulseAnimUI::Update() {
    if (!m_ExeOnUpdate || !m_IsPlaying) {
        return;
    }
    const platform::Time& time = world().time();
    // At real time 7.25 with a duration of 2 the remainder is 1.25 and the phase 0.625. Play does
    // not shift it, so a pulse may begin mid-curve.
    const float phase =
        m_Duration > 0.0f
            ? static_cast<float>(std::fmod(time.realNow(), static_cast<double>(m_Duration))) / m_Duration
            : 1.0f;
    SetScale(ScaleAt(phase));
    if (!m_Loop) {
        // m_Time only measures how long a single pulse has run; it takes no part in the phase.
        m_Time += time.unscaledDelta();
        if (m_Time >= m_Duration) {
            m_IsPlaying = false;
        }
    }
}

float PulseAnimUI::ScaleAt(float _T) const {
    // With m_ScaleFactor 1.1 a curve value of 0.5 gives 1.05, and a curve that overshoots to 1.3
    // still stops at 1.1.
    return 1.0f + (m_ScaleFactor - 1.0f) * std::clamp(m_Curve.Evaluate(_T), 0.0f, 1.0f);
}

void PulseAnimUI::SetScale(float _Scale) {
    if (platform::Node* target = Target()) {
        target->SetLocalScale(platform::Vec3{_Scale, _Scale, _Scale});
    }
}

platform::Node* PulseAnimUI::Target() const {
    return m_TargetTr ? m_TargetTr->node() : node();
}

}  // namespace game
