#pragma once

#include <array>
#include <vector>

#include "core/GamePhase.h"
#include "core/SingletonMB.h"
#include "effects/SoundEvent.h"
#include "platform/scene/Event.h"

namespace platform {
class FieldVisitor;
class MusicLoop;
class SoundRecipe;
}  // namespace platform

namespace game {

// One event's sound, as content names it.
struct SoundCue {
    void Fields(platform::FieldVisitor& f);

    SoundEvent m_Event = SoundEvent::ButtonPress;
    const platform::SoundRecipe* m_Sound = nullptr;
    float m_Duck = 0.0f;  // seconds the music is lowered under it (0: not at all)
};

// The game's sound: an effect per game event (m_Sounds names one for every SoundEvent) and the music.
// Any component may ask for an event's sound during a frame (PlaySound); the World's mixer keeps each
// sound's minimum interval and, in a busy moment, the sounds of highest priority. It hears on its own
// what the whole scene raises: every button's press, release and refused tap, the round's start, extra
// time, the clock's last seconds and the match phases, which pick the music: the menu loop in the menu,
// the environment's loop (its Enviro's m_Music) from the first round on, crossfaded. The Sound and Music
// switches are the player's stored settings (on for a fresh install) and apply at once.
class SoundManager final : public SingletonMB<SoundManager> {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    void Play(SoundEvent _Event, float _Pitch = 1.0f);
    // Higher for a higher merge level made (level 1 plays the recipe as written).
    void PlayMerge(int _Level);
    // A weapon's own shot, or the event Shot's sound for a weapon without one.
    void PlayShot(const platform::SoundRecipe* _WeaponShot);

    bool IsSoundEnabled() const;
    bool IsMusicEnabled() const;
    // Store the switch and apply it at once.
    void EnableSound(bool _Enable);
    void EnableMusic(bool _Enable);

protected:
    void Awake() override;
    void Start() override;

private:
    void ApplyVolumes();
    void OnPhaseChanged(GamePhase _NewPhase);
    void OnClockTicked();
    void PlayRecipe(const platform::SoundRecipe* _Recipe, float _Pitch, float _Duck);

    std::vector<SoundCue> m_Sounds;
    const platform::MusicLoop* m_MenuMusic = nullptr;
    float m_MasterVolume = 1.0f;
    float m_EffectsVolume = 1.0f;
    float m_MusicVolume = 0.5f;
    float m_DuckLevel = 0.3f;  // the music's level under a big moment
    float m_Crossfade = 1.5f;  // s from one loop to the next
    int m_LastSeconds = 5;     // the clock ticks through its last seconds

    std::array<const SoundCue*, static_cast<std::size_t>(SoundEvent::Count)> m_Cues{};
    bool m_SoundOn = true;
    int m_LastTick = -1;

    platform::Subscription m_PressSubscription;
    platform::Subscription m_ReleaseSubscription;
    platform::Subscription m_RefusedSubscription;
    platform::Subscription m_PhaseSubscription;
    platform::Subscription m_RoundSetupSubscription;
    platform::Subscription m_ExtraTimeSubscription;
    platform::Subscription m_ClockSubscription;
};

// The event's sound through the World's SoundManager (none in a scene without one).
void PlaySound(platform::World& _World, SoundEvent _Event, float _Pitch = 1.0f);

}  // namespace game
