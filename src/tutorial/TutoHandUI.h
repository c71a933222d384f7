#pragma once

#include "platform/content/EnumNames.h"
#include "platform/math/Curve.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
class Image;
class Node;
class Sprite;
}  // namespace platform

namespace game {

// A pointing hand of the tutorial: it taps on a point (pressed and released in turn) or moves from one
// point to another, again and again. Its clock is real time, so it keeps moving while the game is
// paused. World-space points are projected through the main camera every frame; a node given as an end
// wins over a point and is followed as it moves.
class TutoHandUI final : public platform::Component {
public:
    enum class InteractionType : int { MOVE = 0, TAP = 1 };

    void Fields(platform::FieldVisitor& f) override;

    // A tap on the point.
    void Play(platform::Node* _From, bool _IsWorldSpace);
    void Play(platform::Vec3 _From, bool _IsWorldSpace);
    // A move from the start to the end.
    void Play(platform::Node* _From, platform::Node* _To, bool _IsWorldSpace, bool _PingPong);
    void Play(platform::Node* _From, platform::Vec3 _To, bool _IsWorldSpace, bool _PingPong);
    void Play(platform::Vec3 _From, platform::Node* _To, bool _IsWorldSpace, bool _PingPong);
    void Play(platform::Vec3 _From, platform::Vec3 _To, bool _IsWorldSpace, bool _PingPong);

    // The point in screen pixels: projected through the main camera in world space, else unchanged.
    platform::Vec3 TransformPos(platform::Vec3 _From) const;

    bool IsPlaying() const { return m_IsPlaying; }
    InteractionType GetInteraction() const { return m_Interaction; }
    // Start and end of the gesture now, in screen pixels (the end is the start for a tap).
    platform::Vec3 GetFromScreenPos() const;
    platform::Vec3 GetToScreenPos() const;

protected:
    void Update() override;
    // Places the hand again from the same progress once everything has moved this frame (the main
    // camera follows the fight anchor after the updates), so a world-space hand never trails its object.
    void LateUpdate() override;

private:
    void Begin(InteractionType _Interaction, bool _IsWorldSpace, bool _PingPong);
    // The ends as given (a followed node's position now, else the stored point), before projection.
    platform::Vec3 StartPoint() const;
    platform::Vec3 EndPoint() const;
    // The hand at its factor of the way along the move (a tap stays on its start).
    void Place();
    void PlaceAt(platform::Vec3 _ScreenPos);
    void ShowSprite(const platform::Sprite* _Sprite);

    float m_MoveDuration = 1.0f;
    float m_TapDuration = 0.4f;
    platform::Curve m_Curve = platform::Curve::EaseInOut();
    platform::Ref<platform::Image> m_HandImage;
    const platform::Sprite* m_NormalSprite = nullptr;
    const platform::Sprite* m_HoldSprite = nullptr;

    bool m_IsPlaying = false;
    InteractionType m_Interaction = InteractionType::MOVE;
    bool m_IsWorldSpace = false;
    bool m_PingPong = false;
    bool m_IsForward = true;
    float m_Percent = 0.0f;
    platform::Ref<platform::Node> m_From;
    platform::Vec3 m_FromPos;
    platform::Ref<platform::Node> m_To;
    platform::Vec3 m_ToPos;
    float m_Factor = 0.0f;  // how far along the move the hand was placed this frame, 0 to 1
    bool m_FactorForward = true;
};

RR_ENUM_NAMES(TutoHandUI::InteractionType, MOVE, TAP)

}  // namespace game
