/*
 * Places a background layer from the camera's x and a movable base, m_StartingPos. Start finds the
 * camera and measures the base and the sprite's width; LateUpdate then sets the layer's x and
 * shifts the base once the camera is too far from it. Only x is driven, so y and z stay free for
 * others to set.
 */
#include "effects/ParallaxEffect.h"

#include <string>

#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/JsonText.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/services/Logger.h"

namespace game {

RR_REGISTER_COMPONENT(ParallaxEffect);

void ParallaxEffect::Fields(platform::FieldVisitor& f) {
    f("m_Renderer", m_Renderer);
    f("m_AmountOfParallax", m_AmountOfParallax);
    f("m_RepeatFactor", m_RepeatFactor);
}

void ParallaxEffect::Validate(platform::ContentErrors& errors) const {
    // The node's path as every content line gives it, its names cut short.
    const auto where = [this](std::string_view _Field) {
        return platform::ContentErrors::Where(*this, _Field);
    };
    if (!m_Renderer) {
        errors.Add(where("m_Renderer"), "must name the layer's sprite");
    }
    if (m_RepeatFactor <= 0.0f) {
        errors.Add(where("m_RepeatFactor"), "must be above 0");
    }
}

void ParallaxEffect::Start() {
    m_Camera = platform::Camera::MainOf(world());
    if (!m_Camera) {
        world().logger().Error("ParallaxEffect " + platform::ShortText(node()->name()) +
                               ": no main camera to follow; the layer stays where it is");
    }
    m_StartingPos = node()->position().x;
    // Without a renderer the width is 0, so the repeat length is 0 and the base never moves,
    // though the layer still follows the camera.
    m_SpriteLength = m_Renderer ? m_Renderer->bounds().size.x : 0.0f;
}

void ParallaxEffect::LateUpdate() {
    if (!m_Camera) {
        return;
    }
    const float cameraX = m_Camera->node()->position().x;
    platform::Vec3 position = node()->position();
    position.x = cameraX * m_AmountOfParallax + m_StartingPos;
    node()->SetPosition(position);

    // This is how far the camera has moved relative to the layer. With parallax 0.5, base 0 and
    // repeat 20, a camera at 22 puts the layer at 11 and gives 11, past 10, so the base becomes 20
    // and the next frame places the layer at 31.
    const float travelled = cameraX * (1.0f - m_AmountOfParallax);
    const float repeat = m_RepeatFactor * m_SpriteLength;
    if (travelled > m_StartingPos + repeat * 0.5f) {
        m_StartingPos += repeat;
    } else if (travelled < m_StartingPos - repeat * 0.5f) {
        m_StartingPos -= repeat;
    }
}

}  // namespace game
