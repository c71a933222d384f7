#pragma once

#include <string>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "tutorial/TutoCharacterStance.h"

namespace platform {
class FieldVisitor;
}

namespace game {

// Base of the scripted tutorial steps. A step plays once to completion; only its end stores it as
// done, so a step cut short by quitting plays again from its start at the next chance.
class TutoStep : public platform::Component {
public:
    // One scripted message: its text and where the speech box sits (vertical anchored position and
    // height, canvas units).
    struct TutoLine {
        std::string m_Text;
        float m_YPos = 0.0f;
        float m_YSize = 0.0f;

        void Fields(platform::FieldVisitor& f);
    };

    platform::Event<TutoStep*> onTutoStepDone;

    void Fields(platform::FieldVisitor& f) override;

    virtual void Play();
    bool IsPlaying() const { return m_IsPlaying; }
    // Stored as "Tuto" + the step's key.
    bool IsDone() const;
    const std::string& GetSaveKey() const { return m_SaveKey; }

    // A world point as the screen sees it through the main camera, for placing masks and hands on the
    // trucks' pieces and cells.
    platform::Vec3 GetUIPos(platform::Vec3 _WorldPos) const;

protected:
    // Stores the step as done (flushed with the next save) and tells the listeners.
    virtual void End();
    // Shows the overlay with the message beside the guide in that stance.
    void ShowLine(const TutoLine& _Line, TutoCharacterStance _Stance) const;

private:
    std::string m_SaveKey;
    bool m_IsPlaying = false;
};

}  // namespace game
