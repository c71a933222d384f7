#pragma once

#include "core/SingletonMB.h"

namespace platform {
class FieldVisitor;
class SoundRecipe;
}  // namespace platform

namespace game {

// The game's sound effects. Any component may ask for one during a frame; the World's mixer keeps each
// sound's minimum interval and, in a busy moment, the sounds of highest priority.
class SoundManager final : public SingletonMB<SoundManager> {
public:
    void Fields(platform::FieldVisitor& f) override;

    void PlayButton() { Play(m_Button); }
    void PlayBuy() { Play(m_Buy); }
    // Higher for a higher merge level made (level 1 plays the recipe as written).
    void PlayMerge(int _Level);
    void PlayShot() { Play(m_Shot); }
    void PlayHit() { Play(m_Hit); }
    void PlayWin() { Play(m_Win); }
    void PlayLose() { Play(m_Lose); }

protected:
    void Start() override;

private:
    void Play(const platform::SoundRecipe* _Recipe, float _Pitch = 1.0f);

    const platform::SoundRecipe* m_Button = nullptr;
    const platform::SoundRecipe* m_Buy = nullptr;
    const platform::SoundRecipe* m_Merge = nullptr;
    const platform::SoundRecipe* m_Shot = nullptr;
    const platform::SoundRecipe* m_Hit = nullptr;
    const platform::SoundRecipe* m_Win = nullptr;
    const platform::SoundRecipe* m_Lose = nullptr;
};

}  // namespace game
