/*
 * Simulates and draws short-lived particles for one node. Play resets the cycle, and Update then
 * passes each frame's time to Simulate, which ages and moves the living particles before it emits
 * new ones through Emit. Draw and bounds only read the resulting list, turning positions into
 * world space through WorldPosition. m_Time, m_NextBurst and m_RateCarry together hold the place
 * in the current cycle, and they rely on the bursts having been sorted in Awake.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/content/FieldVisitor.h"
#include "platform/content/Resources.h"
#include "platform/math/Scalar.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

namespace platform {

RR_REGISTER_COMPONENT(ParticleEffect);

void ParticleEffect::Burst::Fields(FieldVisitor& f) {
    f("m_Time", m_Time);
    f("m_Count", m_Count);
}

// Each effect draws from its own generator, seeded by its creation order: effects look the same run after
// run and never disturb the World's generator, which game rules draw from.
ParticleEffect::ParticleEffect() : m_Random{serial() * 0x9E3779B97F4A7C15ull + 1442695040888963407ull} {}

// The state is stepped first and the result is made from the new state: its high bits are folded
// into 32, then rotated by the top five bits.
float ParticleEffect::ParticleRandom::Value() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const auto xorshifted = static_cast<std::uint32_t>(((state >> 18u) ^ state) >> 27u);
    const auto rot = static_cast<std::uint32_t>(state >> 59u);
    // The mask keeps the left shift at 0 when rot is 0; a shift by 32 would be undefined for a
    // 32-bit value.
    const std::uint32_t bits = (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    return static_cast<float>(bits >> 8) * (1.0f / 16777215.0f);  // 24 bits: [0, 1], both ends
}

// Only the settings are visited; running state such as m_Particles and the place in the cycle
// stays out.
void ParticleEffect::Fields(FieldVisitor& f) {
    Drawable::Fields(f);
    f("m_Duration", m_Duration);
    f("m_Looping", m_Looping);
    f("m_PlayOnAwake", m_PlayOnAwake);
    f("m_StartLifetime", m_StartLifetime);
    f("m_StartSpeed", m_StartSpeed);
    f("m_StartSize", m_StartSize);
    f("m_StartColor", m_StartColor);
    f("m_Direction", m_Direction);
    f("m_Spread", m_Spread);
    f("m_Radius", m_Radius);
    f("m_Gravity", m_Gravity);
    f("m_RateOverTime", m_RateOverTime);
    f("m_Bursts", m_Bursts);
    f("m_MaxParticles", m_MaxParticles);
    f("m_SizeOverLifetime", m_SizeOverLifetime);
    f("m_AlphaOverLifetime", m_AlphaOverLifetime);
    f("m_SimulationSpace", m_SimulationSpace);
    f("m_UseUnscaledTime", m_UseUnscaledTime);
    f("m_Sprite", m_Sprite);
}

void ParticleEffect::Awake() {
    Drawable::Awake();
    // Simulate walks the bursts with one index that only moves forward within a cycle, so a burst
    // listed after a later one would go out late.
    std::sort(m_Bursts.begin(), m_Bursts.end(),
              [](const Burst& a, const Burst& b) { return a.m_Time < b.m_Time; });
    // Room for the bursts of one cycle at once: an effect made for a hit then grows its list only once.
    long burstTotal = 0;
    for (const Burst& burst : m_Bursts) {
        burstTotal += std::max(0, burst.m_Count);
    }
    // Bursts of 30 and 50 under a limit of 60 reserve 60. A negative limit is raised to 0, which
    // also keeps the bounds of the clamp in order.
    m_Particles.reserve(
        static_cast<std::size_t>(std::clamp(burstTotal, 0L, static_cast<long>(std::max(0, m_MaxParticles)))));
    if (m_Sprite == nullptr) {
        std::string error;
        m_Sprite = node()->scene().world().resources().FindSprite(kDefaultSprite, error);
    }
}

void ParticleEffect::Start() {
    // An effect already started by a call to Play is not set back to its beginning. Children are
    // left out because each has its own Start and its own m_PlayOnAwake.
    if (m_PlayOnAwake && !m_Emitting) {
        Play(false);
    }
}

// Particles still alive from an earlier run are kept; call Clear first for an empty start. The
// descendants are all gathered here, so each is played with false to keep it from walking its own
// subtree again.
void ParticleEffect::Play(bool withChildren) {
    m_Emitting = true;
    m_Time = 0.0f;
    m_RateCarry = 0.0f;
    m_NextBurst = 0;
    // Bursts at time zero go out at once.
    Simulate(0.0f);
    if (withChildren) {
        for (ParticleEffect* child : node()->GetComponentsInChildren<ParticleEffect>(true)) {
            if (child != this) {
                child->Play(false);
            }
        }
    }
}

void ParticleEffect::Stop(bool withChildren) {
    m_Emitting = false;
    if (withChildren) {
        for (ParticleEffect* child : node()->GetComponentsInChildren<ParticleEffect>(true)) {
            if (child != this) {
                child->Stop(false);
            }
        }
    }
}

// Emission goes on if it was running, as neither m_Emitting nor the place in the cycle is touched.
void ParticleEffect::Clear(bool withChildren) {
    m_Particles.clear();
    if (withChildren) {
        for (ParticleEffect* child : node()->GetComponentsInChildren<ParticleEffect>(true)) {
            if (child != this) {
                child->Clear(false);
            }
        }
    }
}

void ParticleEffect::Emit(int count) {
    // In world space the node's pose is applied once, at emission, so particles stay behind when
    // the node moves on. In local space they start around the origin and the pose is applied when
    // they are read.
    const Vec3 origin = m_SimulationSpace == ParticleSpace::World ? node()->position() : Vec3{};
    const Quat rotation = m_SimulationSpace == ParticleSpace::World ? node()->rotation() : Quat::Identity();
    // The limit is tested before each particle; those beyond it are dropped, not kept for later.
    for (int i = 0; i < count && static_cast<int>(m_Particles.size()) < m_MaxParticles; ++i) {
        Particle p;
        // With a direction of 90 and a spread of 30 the angle falls between 75 and 105 degrees.
        const float angle = (m_Direction + m_Random.Range(-0.5f, 0.5f) * m_Spread) * kDeg2Rad;
        const Vec3 dir = rotation * Vec3{std::cos(angle), std::sin(angle), 0.0f};
        // The square root spreads the starts evenly over the area: a quarter of the draws fall
        // within half the radius, which holds a quarter of the area.
        const float radius = m_Radius > 0.0f ? m_Radius * std::sqrt(m_Random.Value()) : 0.0f;
        p.position = origin + dir * radius;
        p.velocity = dir * m_Random.Range(m_StartSpeed.x, m_StartSpeed.y);
        // The floor keeps the lifetime above zero, as Draw divides by it.
        p.lifetime = std::max(1e-3f, m_Random.Range(m_StartLifetime.x, m_StartLifetime.y));
        p.size = m_Random.Range(m_StartSize.x, m_StartSize.y);
        p.color = m_StartColor;
        m_Particles.push_back(p);
    }
}

void ParticleEffect::Update() {
    Simulate(m_UseUnscaledTime ? world().time().unscaledDelta() : world().time().delta());
}

void ParticleEffect::Simulate(float dt) {
    // Moved and, once spent, dropped in the same pass (the living keep their order).
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_Particles.size(); ++i) {
        Particle& p = m_Particles[i];
        p.age += dt;
        // Velocity changes before position, so this frame's gravity already acts on this frame's
        // move.
        p.velocity.y -= m_Gravity * dt;
        p.position += p.velocity * dt;
        if (p.age < p.lifetime) {
            if (kept != i) {
                m_Particles[kept] = p;
            }
            ++kept;
        }
    }
    m_Particles.resize(kept);
    if (!m_Emitting) {
        return;
    }
    // A cycle of zero length would never use up the remaining time when looping, hence the floor.
    const float duration = std::max(m_Duration, 1e-3f);
    float remaining = dt;
    // Walk the cycle in pieces so a long frame (or a looping cycle boundary) misses no burst.
    do {
        const float step = std::min(remaining, duration - m_Time);
        const float end = m_Time + step;
        while (m_NextBurst < m_Bursts.size() && m_Bursts[m_NextBurst].m_Time <= end) {
            Emit(m_Bursts[m_NextBurst].m_Count);
            ++m_NextBurst;
        }
        // At 10 per second and steps of 0.016 s each step owes 0.16; the seventh brings 1.12, so
        // one particle goes out and 0.12 is carried over.
        m_RateCarry += m_RateOverTime * step;
        const int due = static_cast<int>(m_RateCarry);
        m_RateCarry -= static_cast<float>(due);
        Emit(due);
        m_Time = end;
        remaining -= step;
        if (m_Time >= duration) {
            if (!m_Looping) {
                m_Emitting = false;
                return;
            }
            m_Time = 0.0f;
            m_NextBurst = 0;
        }
    } while (remaining > 0.0f);
}

Vec3 ParticleEffect::WorldPosition(const Particle& p) const {
    return m_SimulationSpace == ParticleSpace::World ? p.position : node()->TransformPoint(p.position);
}

Bounds ParticleEffect::bounds() const {
    // Starting from the node's position gives an effect without particles a box at its node.
    Bounds b{node()->position(), {}};
    for (const Particle& p : m_Particles) {
        b.Encapsulate(WorldPosition(p));
    }
    return b;
}

void ParticleEffect::Draw(Renderer& renderer, const Camera& camera) {
    const float ppu = camera.pixelsPerUnit();
    // World-space particles ignore the node's scale. The absolute value keeps a mirrored node from
    // giving negative sizes.
    const float scale = m_SimulationSpace == ParticleSpace::Local ? std::fabs(node()->lossyScale().x) : 1.0f;
    const Vec2Int screen = renderer.outputSize();
    for (const Particle& p : m_Particles) {
        // Simulate has dropped every particle whose age reached its lifetime, so t stays below 1.
        const float t = p.age / p.lifetime;
        SpriteQuad quad;
        quad.sprite = m_Sprite;
        const float px = p.size * m_SizeOverLifetime.Evaluate(t) * scale * ppu;
        if (px <= 0.0f) {
            continue;
        }
        quad.size = {px, px};
        quad.center = camera.WorldToScreenPoint(WorldPosition(p)).xy();
        quad.color = p.color.WithAlpha(p.color.a * Clamp01(m_AlphaOverLifetime.Evaluate(t)));
        if (quad.color.a > 0.0f && quad.Touches(screen)) {
            renderer.DrawQuad(quad);
        }
    }
}

}  // namespace platform
