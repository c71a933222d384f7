/*
 * Carries a step from Play to End, with SaveManager holding the done state under m_SaveKey.
 */
#include "tutorial/TutoStep.h"

#include "platform/content/FieldVisitor.h"
#include "progression/SaveManager.h"

namespace game {

void TutoStep::Fields(platform::FieldVisitor& f) {
    f("m_SaveKey", m_SaveKey);
}

void TutoStep::Play() {
    m_IsPlaying = true;
}

bool TutoStep::IsDone() const {
    const SaveManager* save = SaveManager::Instance();
    return save != nullptr && save->IsTutoStepDone(m_SaveKey);
}

void TutoStep::End() {
    // An End without a Play stores and announces nothing.
    if (!m_IsPlaying) {
        return;
    }
    // Cleared before the event, so listeners find the step no longer playing.
    m_IsPlaying = false;
    if (SaveManager* save = SaveManager::Instance()) {
        save->SetTutoStepDone(m_SaveKey);
    }
    onTutoStepDone.Raise(this);
}

}  // namespace game
