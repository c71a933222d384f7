#pragma once

#include "platform/math/Curve.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"

namespace platform {
class ContentErrors;
class FieldVisitor;
class Node;
class RectTransform;
}  // namespace platform

namespace game {

// Swells an interface element and lets it go again, to show what to press next (the menu's play button,
// an upgradable card). On real time, so it keeps beating while the game is paused. The scale is
// 1 + (peak - 1) x the curve clamped to 0..1, over one duration. Two modes:
// - a timed sequence (the default): each play starts afresh from the curve's start; a looping pulse
//   restarts in the same frame it ends, a single one ends at scale 1;
// - update-driven (`m_ExeOnUpdate`): the phase is the real time since start modulo the duration, so every
//   such pulse of one duration beats together; a single one stops after one duration where it is.
// Stop puts the scale back to 1 in both modes.
class PulseAnimUI final : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    void Play();
    void Stop();
    // Whether a pulse is running (the sequence, or the update-driven beat).
    bool IsPlaying() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    platform::Sequence PulseSequence();
    // The scale at a normalised time of the curve.
    float ScaleAt(float _T) const;
    void SetScale(float _Scale);
    // The node that swells: the target's, else the component's own.
    platform::Node* Target() const;

    // Editor-set.
    bool m_PlayOnEnable = true;
    bool m_Loop = true;
    bool m_ExeOnUpdate = false;
    platform::Ref<platform::RectTransform> m_TargetTr;
    float m_ScaleFactor = 1.1f;
    float m_Duration = 1.0f;
    platform::Curve m_Curve = platform::Curve::Linear();

    bool m_IsPlaying = false;
    float m_Time = 0.0f;
};

}  // namespace game
