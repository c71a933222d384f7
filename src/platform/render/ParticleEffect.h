#pragma once

#include <cstdint>

#include <vector>

#include "platform/content/EnumNames.h"
#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/render/Drawable.h"

namespace platform {

class Sprite;

enum class ParticleSpace { Local, World };
RR_ENUM_NAMES(ParticleSpace, Local, World)

// Particles emitted from the node: a steady rate and timed bursts over a duration that may loop. Each
// particle starts with a random lifetime, speed and size from the given ranges, flies at a random angle
// within `m_Spread` degrees around `m_Direction` (degrees counter-clockwise from +x), falls with
// `m_Gravity`, and scales and fades by the curves over its normalised age. Simulated in Update on scaled
// time (unscaled on request), so headless Worlds run them the same way.
class ParticleEffect : public Drawable {
public:
    struct Burst {
        float m_Time = 0.0f;
        int m_Count = 10;
        void Fields(FieldVisitor& f);
    };

    ParticleEffect();
    void Fields(FieldVisitor& f) override;

    // Starts emitting from the beginning of the duration (this node's and, by default, its children's).
    void Play(bool withChildren = true);
    // Stops emitting; particles already out live their lives.
    void Stop(bool withChildren = true);
    // Removes every particle.
    void Clear(bool withChildren = true);
    // Emits `count` particles now.
    void Emit(int count);
    // Emitting, or particles still alive.
    bool isPlaying() const { return m_Emitting || !m_Particles.empty(); }
    bool isEmitting() const { return m_Emitting; }
    int particleCount() const { return static_cast<int>(m_Particles.size()); }

    // Colour of particles emitted from now on.
    Color startColor() const { return m_StartColor; }
    void SetStartColor(Color color) { m_StartColor = color; }
    const Sprite* sprite() const { return m_Sprite; }
    void SetSprite(const Sprite* sprite) { m_Sprite = sprite; }

    Bounds bounds() const override;
    void Draw(Renderer& renderer, const Camera& camera) override;

    // The default look of particles without a sprite of their own.
    static constexpr const char* kDefaultSprite = "sprites/fx/dot.svg";

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct Particle {
        Vec3 position;  // world or local, after m_SimulationSpace
        Vec3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        Color color;
    };

    void Simulate(float dt);
    Vec3 WorldPosition(const Particle& p) const;

    // Editor fields.
    float m_Duration = 1.0f;
    bool m_Looping = true;
    bool m_PlayOnAwake = true;
    Vec2 m_StartLifetime{1.0f, 1.0f};
    Vec2 m_StartSpeed{2.0f, 2.0f};
    Vec2 m_StartSize{0.2f, 0.2f};
    Color m_StartColor = Color::White();
    float m_Direction = 90.0f;
    float m_Spread = 30.0f;
    float m_Radius = 0.0f;
    float m_Gravity = 0.0f;
    float m_RateOverTime = 10.0f;
    std::vector<Burst> m_Bursts;
    int m_MaxParticles = 1000;
    Curve m_SizeOverLifetime = Curve::Constant(1.0f);
    Curve m_AlphaOverLifetime = Curve::Constant(1.0f);
    ParticleSpace m_SimulationSpace = ParticleSpace::World;
    bool m_UseUnscaledTime = false;
    const Sprite* m_Sprite = nullptr;

    // State.
    std::vector<Particle> m_Particles;
    bool m_Emitting = false;
    float m_Time = 0.0f;       // into the current cycle
    float m_RateCarry = 0.0f;  // fractional particles owed by the rate
    std::size_t m_NextBurst = 0;
    // A small generator of the effect's own (a 64-bit linear congruential step with a permuted
    // output): effects come and go with every hit, and a full Random costs more to seed than a burst
    // costs to simulate.
    struct ParticleRandom {
        std::uint64_t state;
        float Value();
        float Range(float a, float b) { return a + (b - a) * Value(); }
    };
    ParticleRandom m_Random;
};

}  // namespace platform
