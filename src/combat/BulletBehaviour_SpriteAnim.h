/*
 * Holds the animation's settings and its running state; Play resets the state, Refresh advances it
 * and Show puts the current sprite on the renderer.
 */
#pragma once

#include <vector>

#include "combat/BulletBehaviour.h"
#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
class Sprite;
class SpriteRenderer;
}  // namespace platform

namespace game {

// Flips through its sprites, at most one frame per refresh.
class BulletBehaviour_SpriteAnim final : public BulletBehaviour {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    void Play(bool _IsPlayer, Weapon* _Weapon, Truck* _Sender, Truck* _Target) override;
    void End() override;
    void Refresh(float _NormalizedTime) override;

private:
    void Show();
    platform::Ref<platform::SpriteRenderer> m_SpriteRenderer;
    // World time that must be exceeded before the next sprite.
    float m_FrameDuration = 0.1f;
    std::vector<const platform::Sprite*> m_Sprites;

    // World time of the last sprite change, or of Play.
    double m_LastTime = 0.0;
    // Index into m_Sprites; it stays 0 while the list is empty.
    int m_FrameIndex = 0;
};

}  // namespace game
