#include "effects/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/World.h"

namespace game {

RR_REGISTER_COMPONENT(SoundManager);

void SoundManager::Fields(platform::FieldVisitor& f) {
    f("m_Button", m_Button);
    f("m_Buy", m_Buy);
    f("m_Merge", m_Merge);
    f("m_Shot", m_Shot);
    f("m_Hit", m_Hit);
    f("m_Win", m_Win);
    f("m_Lose", m_Lose);
}

void SoundManager::Start() {
    for (const platform::SoundRecipe* recipe : {m_Button, m_Buy, m_Merge, m_Shot, m_Hit, m_Win, m_Lose}) {
        if (recipe != nullptr) {
            world().audio().Prepare(*recipe);
        }
    }
}

void SoundManager::PlayMerge(int _Level) {
    // a whole tone up per level, held within two octaves
    const int steps = std::clamp(_Level - 1, 0, 12);
    Play(m_Merge, std::pow(2.0f, static_cast<float>(steps) * 2.0f / 12.0f));
}

void SoundManager::Play(const platform::SoundRecipe* _Recipe, float _Pitch) {
    if (_Recipe != nullptr) {
        world().audio().Play(*_Recipe, _Pitch);
    }
}

}  // namespace game
