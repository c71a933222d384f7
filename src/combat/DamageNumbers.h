#pragma once

#include <string>
#include <vector>

#include "combat/DamageKind.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Subscription.h"

namespace platform {
class ContentErrors;
class FieldVisitor;
class Node;
class Prefab;
class TextRenderer;
}  // namespace platform

namespace game {

// The numbers over a truck: every hit and heal it reports (Truck::onDamaged) floats a number up from
// above the truck and fades it out over `m_Lifetime` seconds of game time. Critical hits are bigger and
// in their own colour, burn ticks smaller, heals green with a "+". A critical extra that lands in the
// frame of its bullet's hit joins that hit's number, so one critical hit shows one number. At most
// `m_MaxShown` numbers show at once: a new one past that takes over the oldest.
//
// Sits on the truck's node. The number template's root TextRenderer takes the text, colour and scale;
// every other TextRenderer in it (an outline behind) takes the text and keeps its own colour.
class DamageNumbers final : public platform::Component {
public:
    struct Shown {
        std::string text;
        platform::Color color;
        float scale = 1.0f;
        float age = 0.0f;
        DamageKind kind = DamageKind::Normal;
        platform::Vec3 position{};
    };

    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    // One number for the hit or heal (or the raise of the number this frame's hit shows, for a
    // critical extra).
    void Show(float _Amount, DamageKind _Kind);
    // The numbers showing, oldest first.
    std::vector<Shown> GetShown() const;
    // The text a number shows: the whole amount, rounded (at least 1), with a "+" for a heal.
    static std::string FormatAmount(float _Amount, DamageKind _Kind);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Number {
        platform::Ref<platform::Node> node;
        std::vector<platform::Ref<platform::TextRenderer>> texts;
        std::vector<float> baseAlphas;
        float amount = 0.0f;
        DamageKind kind = DamageKind::Normal;
        float age = 0.0f;
        int64_t frame = 0;
        float x = 0.0f;
    };

    Number* Spawn();
    void Restyle(Number& _Number);
    void Place(Number& _Number);
    platform::Color ColorOf(DamageKind _Kind) const;
    float ScaleOf(DamageKind _Kind) const;

    // Editor-set.
    const platform::Prefab* m_NumberTemplate = nullptr;
    // Where numbers start, from the truck's centre (world units).
    platform::Vec2 m_Offset{0.0f, 2.0f};
    // How far a number rises over its life, and how far apart numbers start side by side.
    float m_Rise = 1.5f;
    float m_SpreadX = 0.9f;
    float m_Lifetime = 0.8f;
    int m_MaxShown = 6;
    platform::Color m_NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Color m_CritColor{1.0f, 0.78f, 0.24f, 1.0f};
    platform::Color m_BurnColor{1.0f, 0.54f, 0.24f, 1.0f};
    platform::Color m_HealColor{0.36f, 0.9f, 0.42f, 1.0f};
    float m_CritScale = 1.5f;
    float m_BurnScale = 0.7f;
    float m_HealScale = 1.0f;

    std::vector<Number> m_Numbers;  // oldest first
    int m_Spawned = 0;
    platform::Subscription m_DamagedSubscription;
};

}  // namespace game
