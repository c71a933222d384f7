#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/AnimationClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {

class Node;
class SpriteRenderer;

// Plays named clips of keyframed properties on its node and the nodes below. The default clip plays from
// creation; `SetTrigger(name)` starts the clip the trigger names (a clip of that name when no trigger
// entry does) from its beginning. Runs on scaled time unless told otherwise.
//
// A clip's tracks find their nodes by path (and an alpha track its node's SpriteRenderer) once, when the
// clip starts; a track whose node was missing then, or has gone since, looks again at each frame.
class Animator : public Component {
public:
    struct Trigger {
        std::string m_Name;
        std::string m_Clip;
        void Fields(FieldVisitor& f);
    };

    void Fields(FieldVisitor& f) override;

    void SetTrigger(std::string_view name);
    // Starts the clip now; false (and a warning) when there is no such clip.
    bool Play(std::string_view clip);
    // The playing clip's name, empty when none.
    std::string_view currentClip() const;
    float clipTime() const { return m_ClipTime; }

    void AddClip(AnimationClip clip) { m_Clips.push_back(std::move(clip)); }

protected:
    void OnEnable() override;
    void Update() override;

private:
    // What a track of the playing clip drives.
    struct Target {
        Ref<Node> node;
        Ref<SpriteRenderer> renderer;
        // The value at the clip's end, once worked out for a clip held on its last frame.
        float held = 0.0f;
        bool hasHeld = false;
    };

    const AnimationClip* FindClip(std::string_view name) const;
    void Bind(const AnimationClip& clip);
    Node* TargetOf(const AnimationTrack& track, Target& target);
    // `holding`: the clip is over and stays on its last frame, whose values are worked out once.
    void Apply(const AnimationClip& clip, float time, bool holding = false);

    std::vector<AnimationClip> m_Clips;
    std::vector<Trigger> m_Triggers;
    std::string m_DefaultClip;
    bool m_UseUnscaledTime = false;

    int m_Current = -1;
    float m_ClipTime = 0.0f;
    float m_ClipLength = 0.0f;      // of the playing clip
    std::vector<Target> m_Targets;  // by track of the playing clip
};

}  // namespace platform
