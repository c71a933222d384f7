/*
 * Writes the player's level, experience bar and progress text into whichever of the three
 * referenced widgets are set. ShowLevel turns raw numbers into texts and a fill share and hands
 * them to SetLevel and SetProgress, which skip a missing widget.
 */
#include "ui/PlayerHeaderView.h"

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

RR_REGISTER_COMPONENT(PlayerHeaderView);

void PlayerHeaderView::Fields(platform::FieldVisitor& f) {
    View<PlayerHeaderView>::Fields(f);
    f("m_LevelText", m_LevelText);
    f("m_Fill", m_Fill);
    f("m_ProgressText", m_ProgressText);
}

void PlayerHeaderView::SetLevel(std::string _LevelStr) {
    if (platform::Text* text = m_LevelText.get()) {
        text->SetText(std::move(_LevelStr));
    }
}

void PlayerHeaderView::SetProgress(float _FillAmount, std::string _ProgressStr) {
    if (platform::Image* fill = m_Fill.get()) {
        fill->SetFillAmount(_FillAmount);
    }
    if (platform::Text* text = m_ProgressText.get()) {
        text->SetText(std::move(_ProgressStr));
    }
}

void PlayerHeaderView::ShowLevel(int _Level, int _XP, int _Goal) {
    SetLevel(std::to_string(_Level + 1));
    // A goal of 0 or less gives an empty bar instead of a division by zero; 30 of 120 gives 0.25.
    const float progress = _Goal > 0 ? static_cast<float>(_XP) / static_cast<float>(_Goal) : 0.0f;
    SetProgress(progress, std::to_string(_XP) + "/" + std::to_string(_Goal));
}

}  // namespace game
