/*
 * Reports tutorial progress from two sources: the overall flag is read from SaveManager in Awake
 * and kept, while the in-match answer is asked of the step at each call.
 */
#include "tutorial/TutoManager.h"

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "progression/SaveManager.h"
#include "tutorial/TutoStep_UseBlocks.h"

namespace game {

RR_REGISTER_COMPONENT(TutoManager);

void TutoManager::Fields(platform::FieldVisitor& f) {
    f("m_UseBlocks", m_UseBlocks);
}

void TutoManager::Awake() {
    const SaveManager* save = SaveManager::Instance();
    // No save manager counts as not done.
    m_IsTutoDone = save != nullptr && save->IsTutoDone();
}

bool TutoManager::IsInGameTutoDone() const {
    const TutoStep_UseBlocks* step = m_UseBlocks.get();
    return step != nullptr && step->IsDone();
}

}  // namespace game
