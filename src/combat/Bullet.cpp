#include "combat/Bullet.h"

#include <algorithm>

#include "combat/BulletBehaviour.h"
#include "combat/Truck.h"
#include "core/Match.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Instantiate.h"
#include "platform/math/Random.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

namespace game {

RR_REGISTER_COMPONENT(Bullet);

void Bullet::Fields(platform::FieldVisitor& f) {
    f("m_DurationRange", m_DurationRange);
    f("m_HitFX", m_HitFX);
}

void Bullet::Validate(platform::ContentErrors& errors) const {
    if (m_DurationRange.x <= 0.0f || m_DurationRange.y <= 0.0f) {
        errors.Add("m_DurationRange", "flight times must be positive");
    } else if (m_DurationRange.x > m_DurationRange.y) {
        errors.Add("m_DurationRange", "the minimum (first) must not exceed the maximum");
    }
}

void Bullet::Awake() {
    if (Match* match = Match::Instance(world())) {
        m_RoundFightCollapseSubscription =
            match->onRoundFightCollapse.Subscribe([this](int, bool, bool) { OnRoundFightCollapse(); });
    }
}

void Bullet::OnRoundFightCollapse() {
    // Gone at once: the flight ends here, so no damage and no end effect follow.
    StopAllSequences();
    platform::Destroy(node());
}

void Bullet::OnDestroy() {
    for (BulletBehaviour* behaviour : m_Behaviours) {
        if (behaviour != nullptr) {
            behaviour->SetBullet(nullptr);
        }
    }
    m_Behaviours.clear();
}

void Bullet::Forget(const BulletBehaviour* _Behaviour) {
    std::replace(m_Behaviours.begin(), m_Behaviours.end(), const_cast<BulletBehaviour*>(_Behaviour),
                 static_cast<BulletBehaviour*>(nullptr));
}

void Bullet::Play(bool _IsPlayer, Weapon* _Weapon, Truck* _Sender, Truck* _Target, float _Damage) {
    m_Duration = world().random().Range(m_DurationRange.x, m_DurationRange.y);
    for (BulletBehaviour* behaviour : m_Behaviours) {
        if (behaviour != nullptr) {
            behaviour->SetBullet(nullptr);
        }
    }
    m_Behaviours.clear();
    m_Behaviours.reserve(node()->components().size());
    for (const auto& component : node()->components()) {
        if (!platform::IsA<BulletBehaviour>(component.get())) {
            continue;
        }
        if (auto* behaviour = static_cast<BulletBehaviour*>(component.get()); !behaviour->IsDestroyed()) {
            behaviour->SetBullet(this);
            m_Behaviours.push_back(behaviour);
        }
    }
    // By index: a behaviour's Play may end another (it is then forgotten, its entry emptied).
    for (size_t i = 0; i < m_Behaviours.size(); ++i) {
        if (BulletBehaviour* b = m_Behaviours[i]) {
            b->Play(_IsPlayer, _Weapon, _Sender, _Target);
        }
    }
    StartSequence(Flight(_Target, _Damage));
}

platform::Sequence Bullet::Flight(platform::Ref<Truck> _Target, float _Damage) {
    const platform::Time& time = world().time();  // the World outlives its bullets
    const float duration = m_Duration;            // drawn once, at the shot
    float t = 0.0f;
    while (t < 1.0f) {
        t += time.delta() / duration;
        for (size_t i = 0; i < m_Behaviours.size(); ++i) {
            if (BulletBehaviour* b = m_Behaviours[i]) {
                b->Refresh(t);
            }
        }
        co_await platform::NextFrame();
    }
    // The base damage comes before any end effect: a critical extra on a truck the base hit killed
    // is ignored by the dead truck.
    if (Truck* target = _Target.get()) {
        target->TakeDamage(_Damage);
    }
    // A killing hit ends the fight and stops every flight, but this bullet has arrived: its end
    // effects still run (a dead truck ignores further damage; burn, stun and life steal still apply).
    for (size_t i = 0; i < m_Behaviours.size(); ++i) {
        if (BulletBehaviour* b = m_Behaviours[i]) {
            b->End();
        }
    }
    if (m_HitFX != nullptr) {
        platform::Instantiate(m_HitFX, node()->scene(), nullptr, node()->position(),
                              platform::Quat::Identity());
    }
    platform::Destroy(node());
}

}  // namespace game
