/*
 * Turns game events into sounds and match phases into music. Awake builds a table from event to
 * cue, Start prepares the recipes, applies the volumes and subscribes to the interface, the phase
 * machine and the match; from then on their events end in Play or PlayMusic. Event sounds and
 * weapon shots meet in PlayRecipe, which checks the sound switch and lowers the music. The
 * switches live in the save store, and ApplyVolumes carries them over to the mixer and to
 * m_SoundOn.
 */
#include "effects/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/FSMManager.h"
#include "core/Match.h"
#include "core/SaveManager.h"
#include "effects/Enviro.h"
#include "platform/audio/Audio.h"
#include "platform/audio/MusicLoop.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"

namespace game {

RR_REGISTER_COMPONENT(SoundManager);

namespace {

std::string EventName(SoundEvent _Event) {
    return std::string(RrEnumNames(static_cast<const SoundEvent*>(nullptr)).NameOf(static_cast<int>(_Event)));
}

// NaN fails both comparisons, so it counts as outside the range.
bool InUnit(float _Value) {
    return _Value >= 0.0f && _Value <= 1.0f;
}

}  // namespace

void SoundCue::Fields(platform::FieldVisitor& f) {
    f("m_Event", m_Event);
    f("m_Sound", m_Sound);
    f("m_Duck", m_Duck);
}

void SoundManager::Fields(platform::FieldVisitor& f) {
    f("m_Sounds", m_Sounds);
    f("m_MenuMusic", m_MenuMusic);
    f("m_MasterVolume", m_MasterVolume);
    f("m_EffectsVolume", m_EffectsVolume);
    f("m_MusicVolume", m_MusicVolume);
    f("m_DuckLevel", m_DuckLevel);
    f("m_Crossfade", m_Crossfade);
    f("m_LastSeconds", m_LastSeconds);
}

void SoundManager::Validate(platform::ContentErrors& errors) const {
    const auto where = [this](const std::string& _Field) {
        return platform::ContentErrors::Where(*this, _Field);
    };
    // Marks the events that have a cue: a second cue for a marked event is a duplicate, and events
    // still unmarked after the loop are missing.
    std::array<bool, static_cast<std::size_t>(SoundEvent::Count)> named{};
    for (std::size_t i = 0; i < m_Sounds.size(); ++i) {
        const SoundCue& cue = m_Sounds[i];
        const std::string at = "m_Sounds[" + std::to_string(i) + "].";
        const auto index = static_cast<std::size_t>(cue.m_Event);
        // A value outside the enum's range cannot index the table, so the rest of this cue's
        // checks are skipped with it.
        if (index >= named.size()) {
            continue;
        }
        if (named[index]) {
            errors.Add(where(at + "m_Event"), "\"" + EventName(cue.m_Event) + "\" is given a sound twice");
        }
        named[index] = true;
        // A sound named but not found already has its line from the loader.
        const std::string sound = where(at + "m_Sound");
        // Looks for an earlier line about this same field, recognised by its place followed by a
        // colon, so that one bad name does not give two errors.
        const bool reported = std::any_of(
            errors.lines().begin(), errors.lines().end(),
            [&](const std::string& _Line) { return _Line.find(sound + ":") != std::string::npos; });
        if (cue.m_Sound == nullptr && !reported) {
            errors.Add(sound, "no sound for \"" + EventName(cue.m_Event) + "\"");
        }
        // Written as a negated range so that NaN is reported too.
        if (!(cue.m_Duck >= 0.0f && cue.m_Duck <= 10.0f)) {
            errors.Add(where(at + "m_Duck"), "must be 0 to 10 seconds");
        }
    }
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (!named[i]) {
            errors.Add(where("m_Sounds"),
                       "no sound for the event \"" + EventName(static_cast<SoundEvent>(i)) + "\"");
        }
    }
    if (m_MenuMusic == nullptr) {
        errors.Add(where("m_MenuMusic"), "no music loop for the menu");
    }
    for (const auto& [name, value] :
         {std::pair{"m_MasterVolume", m_MasterVolume}, std::pair{"m_EffectsVolume", m_EffectsVolume},
          std::pair{"m_MusicVolume", m_MusicVolume}, std::pair{"m_DuckLevel", m_DuckLevel}}) {
        if (!InUnit(value)) {
            errors.Add(where(name), "must be between 0 and 1");
        }
    }
    if (!(m_Crossfade >= 0.0f && m_Crossfade <= 10.0f)) {
        errors.Add(where("m_Crossfade"), "must be 0 to 10 seconds");
    }
    if (m_LastSeconds < 0 || m_LastSeconds > 60) {
        errors.Add(where("m_LastSeconds"), "must be 0 to 60");
    }
}

void SoundManager::Awake() {
    // The table holds pointers into m_Sounds, so that vector must not be resized or reassigned
    // afterwards. If two cues name the same event, the later one wins.
    for (const SoundCue& cue : m_Sounds) {
        if (const auto index = static_cast<std::size_t>(cue.m_Event); index < m_Cues.size()) {
            m_Cues[index] = &cue;
        }
    }
}

void SoundManager::Start() {
    platform::Audio& audio = world().audio();
    for (const SoundCue& cue : m_Sounds) {
        if (cue.m_Sound != nullptr) {
            audio.Prepare(*cue.m_Sound);
        }
    }
    // Runs before the first phase is handled below, so the music starts at the player's stored
    // volume.
    ApplyVolumes();

    platform::UiSystem& ui = platform::UiSystem::Of(world());
    m_PressSubscription = ui.onButtonPressed.Subscribe([this] { Play(SoundEvent::ButtonPress); });
    m_ReleaseSubscription = ui.onButtonReleased.Subscribe([this] { Play(SoundEvent::ButtonRelease); });
    m_RefusedSubscription = ui.onButtonRefused.Subscribe([this] { Play(SoundEvent::Refused); });
    if (FSMManager* fsm = FSMManager::Instance(world())) {
        m_PhaseSubscription =
            fsm->onGamePhaseChanged.Subscribe([this](GamePhase, GamePhase _New) { OnPhaseChanged(_New); });
        // Handles the phase already in force, so that music is chosen without waiting for the next
        // change.
        OnPhaseChanged(fsm->CurrentPhase());
    } else {
        // A scene without a phase machine gets the menu loop.
        OnPhaseChanged(GamePhase::PREPARATION);
    }
    if (Match* match = Match::Instance(world())) {
        m_RoundSetupSubscription = match->onRoundSetupStarted.Subscribe([this](int) {
            // Forgets the last second heard, so a new countdown may tick on the same number. -1
            // never matches a real second, because OnClockTicked works only with time above 0,
            // which rounds up to at least 1.
            m_LastTick = -1;
            Play(SoundEvent::RoundStart);
        });
        m_ExtraTimeSubscription = match->onExtraTimeStarted.Subscribe([this](int) {
            m_LastTick = -1;
            Play(SoundEvent::FeverTime);
        });
        m_ClockSubscription = match->onRoundClockTicked.Subscribe([this] { OnClockTicked(); });
    }
}

void SoundManager::OnPhaseChanged(GamePhase _NewPhase) {
    switch (_NewPhase) {
        case GamePhase::PREPARATION:
        case GamePhase::LOADING:
            world().audio().PlayMusic(m_MenuMusic, m_Crossfade);
            break;
        case GamePhase::ROUND_SETUP:
            // An environment without a loop of its own falls back to the menu loop; with no Enviro
            // in the scene, the music is left as it is.
            if (const Enviro* enviro = node()->scene().FindObjectOfType<Enviro>()) {
                world().audio().PlayMusic(enviro->GetMusic() != nullptr ? enviro->GetMusic() : m_MenuMusic,
                                          m_Crossfade);
            }
            break;
        // The other phases request nothing, so the loop chosen earlier stays the requested one.
        default:
            break;
    }
}

void SoundManager::OnClockTicked() {
    const Match* match = Match::Instance(world());
    const FSMManager* fsm = FSMManager::Instance(world());
    if (match == nullptr || fsm == nullptr) {
        return;
    }
    // In a setup, and in a fight once extra time runs: the whole seconds left, counted down.
    const bool counting = fsm->CurrentPhase() == GamePhase::ROUND_SETUP ||
                          (fsm->CurrentPhase() == GamePhase::ROUND_FIGHT && match->IsExtraTime());
    const float left = match->GetRemTime();
    if (!counting || !(left > 0.0f)) {
        return;
    }
    // Rounding up makes 4.2 s left count as second 5, and the last fraction as second 1. The clock
    // event may come many times within a second; m_LastTick lets only the first one sound.
    const int second = static_cast<int>(std::ceil(left));
    if (second <= m_LastSeconds && second != m_LastTick) {
        m_LastTick = second;
        // a little higher as the end comes
        Play(SoundEvent::ClockTick, 1.0f + 0.06f * static_cast<float>(std::max(0, m_LastSeconds - second)));
    }
}

void SoundManager::Play(SoundEvent _Event, float _Pitch) {
    const auto index = static_cast<std::size_t>(_Event);
    // Count, or an event that content gave no cue, is silently ignored.
    if (index >= m_Cues.size() || m_Cues[index] == nullptr) {
        return;
    }
    PlayRecipe(m_Cues[index]->m_Sound, _Pitch, m_Cues[index]->m_Duck);
}

void SoundManager::PlayMerge(int _Level) {
    // a whole tone up per level, held within two octaves
    const int steps = std::clamp(_Level - 1, 0, 12);
    // Two semitones per step: level 3 gives 2^(4/12), about 1.26, level 7 gives 2.0, and level 13
    // and above stay at 4.0. Levels below 1 play as level 1.
    Play(SoundEvent::Merge, std::pow(2.0f, static_cast<float>(steps) * 2.0f / 12.0f));
}

void SoundManager::PlayShot(const platform::SoundRecipe* _WeaponShot) {
    if (_WeaponShot != nullptr) {
        // A weapon's own recipe has no cue, so it never lowers the music.
        PlayRecipe(_WeaponShot, 1.0f, 0.0f);
    } else {
        Play(SoundEvent::Shot);
    }
}

void SoundManager::PlayRecipe(const platform::SoundRecipe* _Recipe, float _Pitch, float _Duck) {
    // Every effect passes here, so the switch also stops weapon shots. A cue whose m_Sound is null
    // ends here as well.
    if (_Recipe == nullptr || !m_SoundOn) {
        return;
    }
    platform::Audio& audio = world().audio();
    // The music is lowered only when the mixer accepted the sound; otherwise it would dip under
    // nothing.
    if (audio.Play(*_Recipe, _Pitch) && _Duck > 0.0f) {
        audio.Duck(m_DuckLevel, _Duck);
    }
}

// A scene without a save store reads both as on, like a fresh install.
bool SoundManager::IsSoundEnabled() const {
    const SaveManager* save = SaveManager::Instance(world());
    return save == nullptr || save->IsSoundEnabled();
}

bool SoundManager::IsMusicEnabled() const {
    const SaveManager* save = SaveManager::Instance(world());
    return save == nullptr || save->IsMusicEnabled();
}

void SoundManager::EnableSound(bool _Enable) {
    if (SaveManager* save = SaveManager::Instance(world())) {
        // The setting must be stored before ApplyVolumes runs, because that reads the switch back
        // from the save store and does not see the argument.
        save->SetSoundEnabled(_Enable);
    }
    ApplyVolumes();
}

void SoundManager::EnableMusic(bool _Enable) {
    if (SaveManager* save = SaveManager::Instance(world())) {
        save->SetMusicEnabled(_Enable);
    }
    ApplyVolumes();
}

void SoundManager::ApplyVolumes() {
    platform::Audio& audio = world().audio();
    // Keeps a copy of the switch, so PlayRecipe need not look up the save store for each sound. A
    // change made directly in the store reaches this class only when ApplyVolumes runs again.
    m_SoundOn = IsSoundEnabled();
    audio.SetMasterVolume(m_MasterVolume);
    audio.SetEffectsVolume(m_SoundOn ? m_EffectsVolume : 0.0f);
    audio.SetMusicVolume(IsMusicEnabled() ? m_MusicVolume : 0.0f);
}

void PlaySound(platform::World& _World, SoundEvent _Event, float _Pitch) {
    if (SoundManager* sounds = SoundManager::Instance(_World)) {
        sounds->Play(_Event, _Pitch);
    }
}

}  // namespace game
