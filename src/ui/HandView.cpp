/*
 * Moves a hand image to the pointer each frame and swaps its sprite when the pointer goes down or
 * up. Update tracks the press in m_IsInputHold, and LateUpdate does the positioning.
 */
#include "ui/HandView.h"

#include "platform/content/FieldVisitor.h"
#include "platform/input/Input.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {

RR_REGISTER_COMPONENT(HandView);

void HandView::Fields(platform::FieldVisitor& f) {
    View<HandView>::Fields(f);
    f("m_ContainerTr", m_ContainerTr);
    f("m_HandTr", m_HandTr);
    f("m_Hand", m_Hand);
    f("m_HandHoldSprite", m_HandHoldSprite);
    f("m_HandReleaseSprite", m_HandReleaseSprite);
}

void HandView::Update() {
    const platform::Input& input = world().input();
    if (!m_IsInputHold && input.GetPointerDown()) {
        m_IsInputHold = true;
        ShowSprite(m_HandHoldSprite);
    }
    // Not an else: a press and release seen in the same frame still ends with the release sprite.
    // A release with no press before it is ignored.
    if (m_IsInputHold && input.GetPointerUp()) {
        m_IsInputHold = false;
        ShowSprite(m_HandReleaseSprite);
    }
}

void HandView::LateUpdate() {
    if (platform::RectTransform* hand = m_HandTr.get()) {
        const platform::Vec2 pointer = world().input().pointerPosition();
        platform::Node* node = hand->node();
        // Only x and y follow the pointer; z keeps the hand's depth.
        node->SetPosition({pointer.x, pointer.y, node->position().z});
    }
}

void HandView::ShowSprite(const platform::Sprite* _Sprite) {
    if (platform::Image* image = m_Hand.get()) {
        image->SetSprite(_Sprite);
    }
}

}  // namespace game
