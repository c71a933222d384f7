#pragma once

#include "platform/scene/Ref.h"
#include "ui/View.h"

namespace platform {
class FieldVisitor;
class Image;
class RectTransform;
class Sprite;
}  // namespace platform

namespace game {

// A hand drawn at the pointer, pressed while the pointer is held and open after it lets go. Nothing in
// the game shows it: it is there for whoever records the screen.
class HandView final : public View<HandView> {
public:
    void Fields(platform::FieldVisitor& f) override;

    bool IsInputHold() const { return m_IsInputHold; }

protected:
    void Update() override;
    void LateUpdate() override;

private:
    void ShowSprite(const platform::Sprite* _Sprite);

    // Editor-set.
    platform::Ref<platform::RectTransform> m_ContainerTr;
    platform::Ref<platform::RectTransform> m_HandTr;
    platform::Ref<platform::Image> m_Hand;
    const platform::Sprite* m_HandHoldSprite = nullptr;
    const platform::Sprite* m_HandReleaseSprite = nullptr;

    bool m_IsInputHold = false;
};

}  // namespace game
