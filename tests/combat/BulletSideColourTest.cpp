// Every weapon's bullets carry their side in their glow and trail: the player's in blue, the
// opponent's in red, whatever colours the projectile's own art has.
#include <gtest/gtest.h>

#include <string>

#include "combat/CombatTestScene.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace game {
namespace {

enum class Side { Player, Enemy };

// A player colour needs blue more than 0.3 above red and merely above green, so a light blue of
// (0.2, 0.7, 1.0) passes. An enemy colour needs red more than 0.3 above both others: (1.0, 0.6,
// 0.2) passes, (1.0, 0.9, 0.2) does not. White or grey fits neither side, so art left untinted
// fails.
bool IsSideColour(platform::Color _C, Side _Side) {
    const bool blue = _C.b > _C.r + 0.3f && _C.b > _C.g;
    const bool red = _C.r > _C.b + 0.3f && _C.r > _C.g + 0.3f;
    return _Side == Side::Player ? blue : red;
}

TEST(BulletSideColourTest, GlowAndTrailShowTheSide) {
    test::CombatTestScene s;
    for (const char* weapon : {"bomb", "grenade", "harpoon", "mortar", "rifle", "saw", "tesla"}) {
        for (Side side : {Side::Player, Side::Enemy}) {
            const std::string name =
                std::string("prefabs/bullets/") + weapon + (side == Side::Player ? "_player" : "_enemy");
            platform::Node* bullet = s.tw().Instantiate(name.c_str());
            ASSERT_NE(bullet, nullptr) << name;
            platform::Node* glow = bullet->Find("Glow");
            ASSERT_NE(glow, nullptr) << name << " has a glow";
            const auto* sprite = glow->GetComponent<platform::SpriteRenderer>();
            ASSERT_NE(sprite, nullptr) << name;
            EXPECT_TRUE(IsSideColour(sprite->color(), side)) << name << ": the glow";
            // The trail is optional where the glow is required, but a Trail node without a
            // LineRenderer fails. Only the line's start colour is checked.
            if (platform::Node* trail = bullet->Find("Trail")) {
                const auto* line = trail->GetComponent<platform::LineRenderer>();
                ASSERT_NE(line, nullptr) << name;
                EXPECT_TRUE(IsSideColour(line->startColor(), side)) << name << ": the trail";
            }
            // The glow's own sprite is left out because it is the one meant to be tinted. With
            // channels up to 1, either side colour has green below 1, so a full green shows the
            // tint did not spread.
            for (const auto* art : bullet->GetComponentsInChildren<platform::SpriteRenderer>()) {
                if (art != sprite) {
                    EXPECT_EQ(art->color().g, 1.0f) << name << ": the art keeps its own colours";
                }
            }
        }
    }
}

}  // namespace
}  // namespace game
