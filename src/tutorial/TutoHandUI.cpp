/*
 * Animates the tutorial hand between screen points worked out anew on each frame. Each Play goes
 * through Begin, which sets the mode and clears the followed nodes, and then stores its own ends.
 * Update advances the progress and places the hand, and LateUpdate places it again without
 * advancing. A tap swaps the sprite at the start point, while a move blends between both ends. The
 * gesture repeats until another Play replaces it, as nothing here stops it.
 */
#include "tutorial/TutoHandUI.h"

#include "combat/MainCamera.h"
#include "platform/content/FieldVisitor.h"
#include "platform/math/Scalar.h"
#include "platform/render/Camera.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"

namespace game {

RR_REGISTER_COMPONENT(TutoHandUI);

void TutoHandUI::Fields(platform::FieldVisitor& f) {
    f("m_MoveDuration", m_MoveDuration);
    f("m_TapDuration", m_TapDuration);
    f("m_Curve", m_Curve);
    f("m_HandImage", m_HandImage);
    f("m_NormalSprite", m_NormalSprite);
    f("m_HoldSprite", m_HoldSprite);
}

void TutoHandUI::Play(platform::Node* _From, bool _IsWorldSpace) {
    // Begin must come first in every Play: it clears both nodes, so an end stored before it would
    // be lost.
    Begin(InteractionType::TAP, _IsWorldSpace, false);
    m_From = _From;
}

void TutoHandUI::Play(platform::Vec3 _From, bool _IsWorldSpace) {
    Begin(InteractionType::TAP, _IsWorldSpace, false);
    m_FromPos = _From;
}

void TutoHandUI::Play(platform::Node* _From, platform::Node* _To, bool _IsWorldSpace, bool _PingPong) {
    Begin(InteractionType::MOVE, _IsWorldSpace, _PingPong);
    m_From = _From;
    m_To = _To;
}

void TutoHandUI::Play(platform::Node* _From, platform::Vec3 _To, bool _IsWorldSpace, bool _PingPong) {
    Begin(InteractionType::MOVE, _IsWorldSpace, _PingPong);
    m_From = _From;
    m_ToPos = _To;
}

void TutoHandUI::Play(platform::Vec3 _From, platform::Node* _To, bool _IsWorldSpace, bool _PingPong) {
    Begin(InteractionType::MOVE, _IsWorldSpace, _PingPong);
    m_FromPos = _From;
    m_To = _To;
}

void TutoHandUI::Play(platform::Vec3 _From, platform::Vec3 _To, bool _IsWorldSpace, bool _PingPong) {
    Begin(InteractionType::MOVE, _IsWorldSpace, _PingPong);
    m_FromPos = _From;
    m_ToPos = _To;
}

void TutoHandUI::Begin(InteractionType _Interaction, bool _IsWorldSpace, bool _PingPong) {
    m_Interaction = _Interaction;
    m_IsWorldSpace = _IsWorldSpace;
    m_PingPong = _PingPong;
    m_IsPlaying = true;
    m_IsForward = true;
    m_FactorForward = true;
    // A point given now wins over an end given by an earlier Play.
    m_From = nullptr;
    m_To = nullptr;
}

// The hand's own camera lookup prefers the MainCamera component and falls back to the world's main
// camera. With neither, the point is returned unprojected.
platform::Vec3 TutoHandUI::TransformPos(platform::Vec3 _From) const {
    if (!m_IsWorldSpace) {
        return _From;
    }
    const MainCamera* mainCamera = MainCamera::Instance(world());
    const platform::Camera* camera = mainCamera != nullptr ? mainCamera->GetCamera() : nullptr;
    if (camera == nullptr) {
        camera = platform::Camera::MainOf(world());
    }
    return camera != nullptr ? camera->WorldToScreenPoint(_From) : _From;
}

platform::Vec3 TutoHandUI::GetFromScreenPos() const {
    return TransformPos(StartPoint());
}

platform::Vec3 TutoHandUI::GetToScreenPos() const {
    // A tap stores no end, so the end point could still be that of an earlier move.
    return m_Interaction == InteractionType::TAP ? GetFromScreenPos() : TransformPos(EndPoint());
}

platform::Vec3 TutoHandUI::StartPoint() const {
    const platform::Node* from = m_From.get();
    return from != nullptr ? from->position() : m_FromPos;
}

platform::Vec3 TutoHandUI::EndPoint() const {
    const platform::Node* to = m_To.get();
    return to != nullptr ? to->position() : m_ToPos;
}

void TutoHandUI::Update() {
    if (!m_IsPlaying) {
        return;
    }
    const float dt = world().time().unscaledDelta();
    if (m_Interaction == InteractionType::TAP) {
        Place();
        // The duration covers one half of the tap: at 0.4 s the hand is pressed for 0.4 s and
        // released for 0.4 s. A duration of zero or less swaps the sprite on each update.
        m_Percent += m_TapDuration > 0.0f ? dt / m_TapDuration : 1.0f;
        if (m_Percent >= 1.0f) {
            m_Percent = 0.0f;
            // During a tap m_IsForward has no direction; it tells which sprite comes next, the
            // held one when true.
            ShowSprite(m_IsForward ? m_HoldSprite : m_NormalSprite);
            m_IsForward = !m_IsForward;
        }
        return;
    }
    m_Percent += m_MoveDuration > 0.0f ? dt / m_MoveDuration : 1.0f;
    // Held on the segment even where the curve overshoots.
    m_Factor = platform::Clamp01(m_Curve.Evaluate(m_Percent));
    // Keeps the direction that m_Factor was computed for, because m_IsForward may flip below
    // before LateUpdate places the hand. At the end of a forward move the factor is 1; read with
    // the flipped direction, it would throw the hand back to the start for that frame.
    m_FactorForward = m_IsForward;
    Place();
    if (m_Percent >= 1.0f) {
        // The next move starts again from the start point, or comes back with ping-pong.
        m_Percent = 0.0f;
        if (m_PingPong) {
            m_IsForward = !m_IsForward;
        }
    }
}

void TutoHandUI::LateUpdate() {
    if (m_IsPlaying) {
        Place();
    }
}

void TutoHandUI::Place() {
    const platform::Vec3 start = GetFromScreenPos();
    if (m_Interaction == InteractionType::TAP) {
        PlaceAt(start);
        return;
    }
    const platform::Vec3 end = GetToScreenPos();
    // The way back runs the same curve from the other end: between x 100 and 300, a factor of 0.25
    // gives 150 going forward and 250 coming back.
    PlaceAt(m_FactorForward ? start + (end - start) * m_Factor : end + (start - end) * m_Factor);
}

void TutoHandUI::PlaceAt(platform::Vec3 _ScreenPos) {
    // A projected point's depth is its distance to the camera; the hand keeps its own.
    node()->SetPosition({_ScreenPos.x, _ScreenPos.y, node()->position().z});
}

// The image is optional; without one the tap keeps its timing but shows no change.
void TutoHandUI::ShowSprite(const platform::Sprite* _Sprite) {
    if (platform::Image* image = m_HandImage.get()) {
        image->SetSprite(_Sprite);
    }
}

}  // namespace game
