/*
 * Plays keyframed clips by writing curve values to nodes. Play picks a clip by name, binds its
 * tracks to their nodes and shows it at time zero; Update then advances the clock and has Apply
 * evaluate the tracks. A looping clip wraps at its end, while another shows its last frame and
 * hands over to its next clip or the default. The playing clip is kept as an index into m_Clips,
 * and m_Targets runs parallel to its tracks, so Bind has to come before Apply.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/content/FieldVisitor.h"
#include "platform/math/Quat.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"

namespace platform {

RR_REGISTER_COMPONENT(Animator);

namespace {

Vec3 WithAxis(Vec3 v, int axis, float value) {
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
    return v;
}

}  // namespace

void Animator::Trigger::Fields(FieldVisitor& f) {
    f("m_Name", m_Name);
    f("m_Clip", m_Clip);
}

void Animator::Fields(FieldVisitor& f) {
    f("m_Clips", m_Clips);
    f("m_Triggers", m_Triggers);
    f("m_DefaultClip", m_DefaultClip);
    f("m_UseUnscaledTime", m_UseUnscaledTime);
}

// The first clip of that name wins. The pointer goes into m_Clips' own storage, so adding a clip
// can invalidate it.
const AnimationClip* Animator::FindClip(std::string_view name) const {
    for (const AnimationClip& clip : m_Clips) {
        if (clip.m_Name == name) {
            return &clip;
        }
    }
    return nullptr;
}

void Animator::OnEnable() {
    // A clip already under way resumes where it stood when the component is enabled again.
    if (m_Current < 0 && !m_DefaultClip.empty()) {
        Play(m_DefaultClip);
    }
}

std::string_view Animator::currentClip() const {
    return m_Current >= 0 ? std::string_view(m_Clips[static_cast<std::size_t>(m_Current)].m_Name)
                          : std::string_view{};
}

bool Animator::Play(std::string_view name) {
    const AnimationClip* clip = FindClip(name);
    if (clip == nullptr) {
        Log::Warning(node()->name() + ": Animator has no clip \"" + std::string(name) + "\"");
        return false;
    }
    // The index is the pointer's offset in the vector; unlike the pointer, it survives a
    // reallocation by AddClip.
    m_Current = static_cast<int>(clip - m_Clips.data());
    // Time run past the previous clip's end is not carried over.
    m_ClipTime = 0.0f;
    Bind(*clip);
    Apply(*clip, 0.0f);
    return true;
}

void Animator::SetTrigger(std::string_view name) {
    for (const Trigger& trigger : m_Triggers) {
        if (trigger.m_Name == name) {
            // The first matching entry decides, even if its clip is missing: the fallback below is
            // for names without an entry.
            Play(trigger.m_Clip);
            return;
        }
    }
    Play(name);
}

void Animator::Update() {
    if (m_Current < 0) {
        return;
    }
    m_ClipTime += m_UseUnscaledTime ? world().time().unscaledDelta() : world().time().delta();
    const AnimationClip& clip = m_Clips[static_cast<std::size_t>(m_Current)];
    const float length = m_ClipLength;
    // A looping clip of zero length has nothing to wrap and is treated as over below.
    if (clip.m_Loop && length > 0.0f) {
        // One division, not repeated subtraction: a tiny length would never bring a frame's time below it.
        m_ClipTime = std::fmod(m_ClipTime, length);
        Apply(clip, m_ClipTime);
        return;
    }
    if (m_ClipTime < length) {
        Apply(clip, m_ClipTime);
        return;
    }
    // The clip is over: hold its last frame and move on.
    Apply(clip, length, true);
    const std::string& next = !clip.m_Next.empty() ? clip.m_Next : m_DefaultClip;
    if (!next.empty() && next != clip.m_Name) {
        Play(next);
    } else if (next.empty()) {
        // Later updates return at once, leaving the nodes with the last values written.
        m_Current = -1;
    } else {
        // The clip names itself as next, or is the default: it stays on its last frame instead of
        // restarting. Pinning the time keeps it from growing while each update comes back here and
        // reuses the held values.
        m_ClipTime = length;
    }
}

void Animator::Bind(const AnimationClip& clip) {
    m_ClipLength = clip.length();
    // Fresh targets also drop the held values of the clip before.
    m_Targets.assign(clip.m_Tracks.size(), Target{});
    for (size_t i = 0; i < clip.m_Tracks.size(); ++i) {
        TargetOf(clip.m_Tracks[i], m_Targets[i]);
    }
}

Node* Animator::TargetOf(const AnimationTrack& track, Target& target) {
    if (Node* n = target.node.get()) {
        return n;
    }
    Node* n = track.m_Path.empty() ? node() : node()->Find(track.m_Path);
    target.node = n;
    // A renderer cached earlier belonged to a node that is gone.
    target.renderer = nullptr;
    if (n != nullptr && track.m_Property == AnimatedProperty::Alpha) {
        target.renderer = n->GetComponent<SpriteRenderer>();
    }
    return n;
}

void Animator::Apply(const AnimationClip& clip, float time, bool holding) {
    for (size_t i = 0; i < clip.m_Tracks.size(); ++i) {
        const AnimationTrack& track = clip.m_Tracks[i];
        Target& bound = m_Targets[i];
        Node* target = TargetOf(track, bound);
        if (target == nullptr) {
            continue;
        }
        float v;
        // A node found only after the end has no held value yet, so its curve is evaluated once
        // here.
        if (holding && bound.hasHeld) {
            v = bound.held;
        } else {
            v = track.m_Curve.Evaluate(time);
            if (holding) {
                bound.held = v;
                bound.hasHeld = true;
            }
        }
        const auto property = static_cast<int>(track.m_Property);
        switch (track.m_Property) {
            case AnimatedProperty::PositionX:
            case AnimatedProperty::PositionY:
            case AnimatedProperty::PositionZ:
                // The axis is the offset from PositionX, so X, Y and Z must stay adjacent in the
                // enum: PositionZ gives 2. The other axes keep their current values, which lets
                // separate tracks drive one node.
                target->SetLocalPosition(WithAxis(
                    target->localPosition(), property - static_cast<int>(AnimatedProperty::PositionX), v));
                break;
            case AnimatedProperty::RotationZ:
                // Replaces the whole rotation, so x and y turns are reset to zero.
                target->SetLocalRotation(Quat::Euler(0.0f, 0.0f, v));
                break;
            case AnimatedProperty::ScaleX:
            case AnimatedProperty::ScaleY:
            case AnimatedProperty::ScaleZ:
                target->SetLocalScale(
                    WithAxis(target->localScale(), property - static_cast<int>(AnimatedProperty::ScaleX), v));
                break;
            case AnimatedProperty::Scale:
                target->SetLocalScale({v, v, v});
                break;
            case AnimatedProperty::Alpha: {
                SpriteRenderer* sr = bound.renderer.get();
                if (sr == nullptr) {
                    sr = target->GetComponent<SpriteRenderer>();  // added since the clip began
                    bound.renderer = sr;
                }
                if (sr != nullptr) {
                    sr->SetColor(sr->color().WithAlpha(v));
                }
                break;
            }
            case AnimatedProperty::Active:
                target->SetActive(v >= 0.5f);
                break;
        }
    }
}

}  // namespace platform
