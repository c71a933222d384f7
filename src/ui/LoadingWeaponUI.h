#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
class Image;
class Sprite;
class Text;
}  // namespace platform

namespace game {

// One weapon tile of a matchmaking card: the weapon's icon and its level.
class LoadingWeaponUI : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;

    // The name is not shown on the tile.
    void Init(const platform::Sprite* _Icon, const std::string& _LevelStr, const std::string& _Name);
    std::string GetLevelText() const;

private:
    platform::Ref<platform::Image> m_Icon;
    platform::Ref<platform::Text> m_LevelText;
};

}  // namespace game
