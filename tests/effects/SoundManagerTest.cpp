// The game's sound as --audio-out renders it: the shipped Game scene stepped a frame at a time, the mix
// captured after each step through the same recorder, and each event's sound found in the samples.
#include "effects/SoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "combat/EnemyTruck.h"
#include "combat/PlayerTruck.h"
#include "combat/WeaponSlot.h"
#include "core/FSMManager.h"
#include "core/Match.h"
#include "core/SaveManager.h"
#include "effects/Enviro.h"
#include "grid/GridGPObject.h"
#include "grid/RoundSetupScene.h"
#include "platform/audio/Audio.h"
#include "platform/audio/MusicLoop.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/audio/WavRecorder.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/Resources.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/RoundSetupView.h"

namespace game {
namespace {

using platform::Vec2;
using platform::Vec3;

constexpr int kPerFrame = platform::Audio::kSampleRate / 60;
constexpr int kWindow = 6;  // frames, 100 ms

// The Game scene in its first round setup, recorded as --audio-out records: after every step.
class SoundRecording {
public:
    explicit SoundRecording(bool _Music = true) : m_Recorder(m_Scene.tw().dataDir() / "m.wav") {
        SoundManager* sounds = SoundManager::Instance(world());
        EXPECT_NE(sounds, nullptr);
        if (sounds != nullptr && !_Music) {
            sounds->EnableMusic(false);
        }
    }

    test::RoundSetupScene& scene() { return m_Scene; }
    platform::World& world() const { return m_Scene.world(); }
    int frame() const { return static_cast<int>(m_Recorder.samples() / kPerFrame); }

    void Step(int _Frames = 1) {
        for (int i = 0; i < _Frames; ++i) {
            m_Scene.tw().Step();
            m_Recorder.Capture(world().audio(), test::TestWorld::kStep);
        }
    }
    // A tap at the middle of the button: the press in one frame, the release (a click) in the next.
    void Tap(const platform::Button* _Button) {
        const Vec2 at = _Button->node()->GetComponent<platform::RectTransform>()->screenRect().center();
        m_Scene.tw().PointerDown(at);
        Step();
        m_Scene.tw().PointerUp(at);
        Step();
    }

    // RMS of the frames [_From, _From + _Frames), in full scale units.
    double Energy(int _From, int _Frames = kWindow) const {
        const std::vector<std::int16_t>& pcm = m_Recorder.pcm();
        double sum = 0.0;
        std::size_t n = 0;
        for (int f = std::max(0, _From); f < _From + _Frames; ++f) {
            for (int i = 0; i < kPerFrame; ++i) {
                const std::size_t at = static_cast<std::size_t>(f) * kPerFrame + static_cast<std::size_t>(i);
                if (at < pcm.size()) {
                    sum += static_cast<double>(pcm[at]) * pcm[at];
                    ++n;
                }
            }
        }
        return n == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(n)) / 32768.0;
    }
    int Peak() const {
        int peak = 0;
        for (std::int16_t s : m_Recorder.pcm()) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        return peak;
    }
    // The sound of the event stepped in frame `_Frame` starts in that frame: nothing before it (music
    // off), plenty from it on.
    void ExpectStartsAt(int _Frame, const char* _What) const {
        EXPECT_LT(Energy(_Frame - kWindow), 0.001) << _What << ": heard before its frame";
        EXPECT_LT(Energy(_Frame - 1, 1), 0.001) << _What << ": heard in the frame before";
        EXPECT_GT(Energy(_Frame, 1), 0.01) << _What << ": silent in its frame";
        EXPECT_GT(Energy(_Frame), 0.02) << _What;
    }

private:
    test::RoundSetupScene m_Scene;
    platform::WavRecorder m_Recorder;
};

WeaponSlot* ArmedSlot(const Truck* _Truck) {
    for (const auto& slot : _Truck->GetWeaponSlots()) {
        if (slot && slot->IsBusy()) {
            return slot.get();
        }
    }
    return nullptr;
}

TEST(SoundManagerTest, ABuyAMergeAndAFightsFirstShotsEachSoundOnTheirFrame) {
    SoundRecording r(false);
    r.Step(60);  // the round's start has rung out
    ASSERT_LT(r.Energy(r.frame() - kWindow), 0.001) << "music off, nothing playing";

    // A buy: the button's press sound in the press frame, the buy with the release.
    const int press = r.frame();
    r.Tap(RoundSetupView::Instance(r.world())->GetBuyButton());
    r.ExpectStartsAt(press, "the buy button's press");
    EXPECT_GT(r.Energy(press + 1), r.Energy(press + kWindow + 4, kWindow) * 4.0)
        << "the buy with the release";
    r.Step(40);

    // A merge: a piece of the board dragged onto its equal on the grid. The pick-up in the press frame,
    // the merge in the release frame.
    test::RoundSetupScene& s = r.scene();
    GridGPObject* target = s.MakePiece("Grid/Sets/Blocks/single");
    s.PlaceOnGrid(target, {1, 1});
    GridGPObject* held = s.MakePiece("Grid/Sets/Blocks/single");
    s.PlaceOnBoard(held, 2);
    r.Step(20);
    const int pick = r.frame();
    s.tw().PointerDownAt(s.SlotPos(2));
    r.Step();
    r.ExpectStartsAt(pick, "the pick-up");
    for (int i = 1; i <= 12; ++i) {
        s.tw().PointerMoveTo(Lerp(s.SlotPos(2), s.CellPos({1, 1}), static_cast<float>(i) / 12.0f));
        r.Step();
    }
    const int merge = r.frame();
    s.tw().PointerUpAt(s.CellPos({1, 1}));
    r.Step();
    EXPECT_EQ(target->GetMergeLevel(), 1);
    r.ExpectStartsAt(merge, "the merge");
    r.Step(60);

    // The fight: the button's sounds, then the first shot of the player's armed slot in the frame its
    // bar fills, then the first hit on the enemy in the frame it lands.
    const PlayerTruck* player = Match::Instance(r.world())->GetPlayerTruck();
    EnemyTruck* enemy = Match::Instance(r.world())->GetEnemyTruck();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(enemy, nullptr);
    r.Tap(RoundSetupView::Instance(r.world())->GetFightButton());
    int hitFrame = -1;
    const platform::Subscription hits = enemy->onDamaged.Subscribe([&](float, DamageKind) {
        if (hitFrame < 0) {
            hitFrame = r.frame();
        }
    });
    int shotFrame = -1;
    for (int i = 0; i < 900 && hitFrame < 0; ++i) {
        const WeaponSlot* slot = ArmedSlot(player);
        const int before = r.frame();
        const float fill = slot != nullptr ? slot->GetFillAmount() : 0.0f;
        r.Step();
        if (shotFrame < 0 && slot != nullptr && fill < 1.0f && slot->GetFillAmount() >= 1.0f) {
            shotFrame = before;
        }
    }
    ASSERT_EQ(FSMManager::Instance(r.world())->CurrentPhase(), GamePhase::ROUND_FIGHT);
    ASSERT_GE(shotFrame, 0) << "the player's weapon never fired";
    ASSERT_GE(hitFrame, 0) << "the enemy was never hit";
    r.Step(kWindow);
    // The fight's music is off too, but the trucks' engines are silent: the shot stands out.
    EXPECT_GT(r.Energy(shotFrame), 0.02) << "the first shot";
    EXPECT_GT(r.Energy(shotFrame), r.Energy(shotFrame - kWindow) * 3.0) << "the first shot";
    EXPECT_GT(r.Energy(hitFrame), 0.02) << "the first hit";
    EXPECT_LT(r.Peak(), 32767);
}

// A round setup left alone: silence (music off) until the clock's last five seconds, then a tick on the
// frame each whole second is reached, and the environment's loop chosen for the music.
TEST(SoundManagerTest, TheClockTicksItsLastSecondsOnTheirFrames) {
    SoundRecording r(false);
    const Match* match = Match::Instance(r.world());
    const Enviro* enviro = r.world().scene().FindObjectOfType<Enviro>();
    ASSERT_NE(enviro, nullptr);
    ASSERT_NE(r.world().audio().mixer().music(), nullptr);
    EXPECT_EQ(r.world().audio().mixer().music()->size(),
              enviro->GetMusic()->Render(platform::Audio::kSampleRate).size())
        << "the environment's loop, not the menu's";
    r.Step(60);
    std::vector<int> ticks;
    int shown = static_cast<int>(std::ceil(match->GetRemTime()));
    while (FSMManager::Instance(r.world())->CurrentPhase() == GamePhase::ROUND_SETUP && r.frame() < 5000) {
        const int frame = r.frame();
        r.Step();
        const int now = static_cast<int>(std::ceil(match->GetRemTime()));
        if (now != shown && now <= 5 && now > 0) {
            ticks.push_back(frame);
        }
        shown = now;
    }
    ASSERT_EQ(ticks.size(), 5u);
    EXPECT_LT(r.Energy(60, ticks[0] - 60), 0.001) << "heard before the last seconds";
    for (int tick : ticks) {
        r.ExpectStartsAt(tick, "a tick of the clock");
    }
}

TEST(SoundManagerTest, ABurstOfHitsStaysOneHitAndTheVoicesStayFew) {
    SoundRecording r(false);
    r.Step(60);
    EnemyTruck* enemy = Match::Instance(r.world())->GetEnemyTruck();
    r.Tap(RoundSetupView::Instance(r.world())->GetFightButton());
    for (int i = 0; i < 600 && !Match::Instance(r.world())->IsFightPlaying(); ++i) {
        r.Step();
    }
    ASSERT_TRUE(Match::Instance(r.world())->IsFightPlaying());
    // one hit, alone
    r.Step(30);
    const int one = r.frame();
    enemy->TakeDamage(0.001f);
    r.Step(kWindow);
    const double single = r.Energy(one);
    ASSERT_GT(single, 0.01);
    r.Step(30);
    // forty in one frame, of every kind
    const int burst = r.frame();
    for (int i = 0; i < 40; ++i) {
        enemy->TakeDamage(0.001f, static_cast<DamageKind>(i % 3));
    }
    EXPECT_LE(r.world().audio().mixer().ActiveVoices(), 3) << "one voice per kind of hit";
    r.Step(kWindow);
    EXPECT_LT(r.Energy(burst), single * 3.0) << "40 hits sound like a few, not forty";
    EXPECT_LT(r.Peak(), 32767);
}

TEST(SoundManagerTest, SoundAndMusicSwitchesSilenceTheirPartAndSurviveARestart) {
    const test::TempDir data;
    // The same save, played twice: the switches flipped in the first run are off in the second.
    for (const bool restarted : {false, true}) {
        test::TestWorld tw(test::TestWorld::Options{.dataDir = data.path()});
        ASSERT_TRUE(tw.LoadScene("Game"));
        tw.Step();
        SoundManager* sounds = SoundManager::Instance(tw.world());
        ASSERT_NE(sounds, nullptr);
        EXPECT_EQ(sounds->IsSoundEnabled(), !restarted);
        EXPECT_EQ(sounds->IsMusicEnabled(), !restarted);
        if (!restarted) {
            // a fresh install: music plays from the start
            EXPECT_NE(tw.world().audio().mixer().music(), nullptr);
            sounds->EnableSound(false);
            sounds->EnableMusic(false);
            tw.world().store().Save();
            continue;
        }
        platform::WavRecorder recorder(data.path() / "m.wav");
        for (int i = 0; i < 60; ++i) {
            sounds->Play(SoundEvent::Win);
            sounds->Play(SoundEvent::Hit);
            tw.Step();
            recorder.Capture(tw.world().audio(), test::TestWorld::kStep);
        }
        EXPECT_TRUE(
            std::all_of(recorder.pcm().begin(), recorder.pcm().end(), [](std::int16_t s) { return s == 0; }));
        EXPECT_EQ(tw.world().audio().mixer().ActiveVoices(), 0);
        // Music on again: the loop is heard, effects stay off.
        sounds->EnableMusic(true);
        std::vector<float> mix;
        tw.world().audio().Render(mix, platform::Audio::kSampleRate);
        double sum = 0.0;
        for (float s : mix) {
            sum += static_cast<double>(s) * s;
        }
        EXPECT_GT(std::sqrt(sum / static_cast<double>(mix.size())), 0.01);
    }
}

// Every shipped sound and loop is heard and never reaches full scale on its own (the synthesiser would
// clip it hard); the loops stay well under the effects.
TEST(SoundManagerTest, ShippedSoundsAndLoopsAreAudibleAndNeverClip) {
    test::TestWorld tw;
    const auto measure = [](const std::vector<float>& _Samples, float& _Peak) {
        double sum = 0.0;
        _Peak = 0.0f;
        for (float s : _Samples) {
            sum += static_cast<double>(s) * s;
            _Peak = std::max(_Peak, std::fabs(s));
        }
        return _Samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(_Samples.size()));
    };
    const auto sounds = tw.world().resources().LoadAll<platform::SoundRecipe>("Sounds");
    EXPECT_GE(sounds.size(), static_cast<std::size_t>(SoundEvent::Count));
    for (const platform::SoundRecipe* sound : sounds) {
        float peak = 0.0f;
        const double rms = measure(sound->Render(platform::Audio::kSampleRate), peak);
        EXPECT_LT(peak, 0.95f) << sound->path();
        EXPECT_GT(rms, 0.015) << sound->path();
    }
    const auto loops = tw.world().resources().LoadAll<platform::MusicLoop>("Music");
    EXPECT_EQ(loops.size(), 4u);  // the menu and the three environments
    for (const platform::MusicLoop* loop : loops) {
        float peak = 0.0f;
        const double rms = measure(loop->Render(platform::Audio::kSampleRate), peak);
        EXPECT_LT(peak, 0.95f) << loop->path();
        EXPECT_GT(rms, 0.03) << loop->path();
        EXPECT_LT(rms, 0.3) << loop->path();
    }
}

TEST(SoundManagerTest, ContentNamesOneSoundForEveryEvent) {
    test::TestWorld tw;
    struct Case {
        const char* sounds;
        const char* line;
    };
    const Case cases[] = {
        {R"([{"m_Event": "Buy", "m_Sound": "@Sounds/buy"}])",
         R"(m_Sounds: no sound for the event "ButtonPress")"},
        {R"([{"m_Event": "Buy", "m_Sound": "@Sounds/buy"}, {"m_Event": "Buy", "m_Sound": "@Sounds/hit"}])",
         R"(m_Sounds[1].m_Event: "Buy" is given a sound twice)"},
        {R"([{"m_Event": "Buy", "m_Sound": "@Sounds/buy", "m_Duck": -1}])",
         R"(m_Sounds[0].m_Duck: must be 0 to 10 seconds)"},
    };
    for (const Case& c : cases) {
        platform::Node* node = tw.Build(
            std::string(
                R"({"name": "S", "components": [{"type": "SoundManager", "m_MenuMusic": "@Music/menu", "m_Sounds": )") +
            c.sounds + "}]}");
        ASSERT_NE(node, nullptr);
        platform::ContentErrors errors;
        node->GetComponent<SoundManager>()->Validate(errors);
        const bool found =
            std::any_of(errors.lines().begin(), errors.lines().end(),
                        [&](const std::string& l) { return l.find(c.line) != std::string::npos; });
        EXPECT_TRUE(found) << c.line;
        // every event but the ones named: one line each
        EXPECT_GE(errors.size(), static_cast<std::size_t>(SoundEvent::Count) - 1u);
    }
}

}  // namespace
}  // namespace game
