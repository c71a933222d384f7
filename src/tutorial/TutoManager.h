#pragma once

#include "core/SingletonMB.h"
#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
}

namespace game {

class TutoStep_UseBlocks;

// Decides when a tutorial step plays and tells the rest of the game whether the in-match part of the
// tutorial is done: until it is, the game starts straight into a match against a trainer. So far it
// only answers from the saved flags; the steps themselves come with the tutorial.
class TutoManager final : public SingletonMB<TutoManager> {
public:
    void Fields(platform::FieldVisitor& f) override;

    // The in-match step has been completed once.
    bool IsInGameTutoDone() const;
    // Every step has been completed ("TutoDone").
    bool IsTutoDone() const { return m_IsTutoDone; }

protected:
    void Awake() override;

private:
    platform::Ref<TutoStep_UseBlocks> m_UseBlocks;
    bool m_IsTutoDone = false;
};

}  // namespace game
