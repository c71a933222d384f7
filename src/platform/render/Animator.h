#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/AnimationClip.h"
#include "platform/scene/Component.h"

namespace platform {

// Plays named clips of keyframed properties on its node and the nodes below. The default clip plays from
// creation; `SetTrigger(name)` starts the clip the trigger names (a clip of that name when no trigger
// entry does) from its beginning. Runs on scaled time unless told otherwise.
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
    const AnimationClip* FindClip(std::string_view name) const;
    void Apply(const AnimationClip& clip, float time);

    std::vector<AnimationClip> m_Clips;
    std::vector<Trigger> m_Triggers;
    std::string m_DefaultClip;
    bool m_UseUnscaledTime = false;

    int m_Current = -1;
    float m_ClipTime = 0.0f;
};

}  // namespace platform
