#pragma once

#include <string>

#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/View.h"

namespace platform {
class FieldVisitor;
class Image;
class Text;
}  // namespace platform

namespace game {

// The menu's header: the player's level and the experience bar towards the next one. The player
// manager decides the texts.
class PlayerHeaderView final : public View<PlayerHeaderView> {
public:
    void Fields(platform::FieldVisitor& f) override;

    void SetLevel(std::string _LevelStr);
    // The bar's fill (shown full from 1 on) and the "xp/goal" text.
    void SetProgress(float _FillAmount, std::string _ProgressStr);
    // Level `_Level` (shown from 1) with `_XP` of `_Goal`: the bar's share and the "xp/goal" text.
    void ShowLevel(int _Level, int _XP, int _Goal);

    const platform::Text* GetLevelText() const { return m_LevelText.get(); }
    const platform::Image* GetFill() const { return m_Fill.get(); }
    const platform::Text* GetProgressText() const { return m_ProgressText.get(); }

private:
    platform::Ref<platform::Text> m_LevelText;
    platform::Ref<platform::Image> m_Fill;
    platform::Ref<platform::Text> m_ProgressText;
};

}  // namespace game
