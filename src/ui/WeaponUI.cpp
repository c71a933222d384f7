/*
 * Draws a weapon's card from its data and the player's progress. Init stores the weapon and calls
 * Refresh, which picks the locked or unlocked look and, for an unlocked weapon, fills in the
 * level, shards and upgrade hint. Nothing here watches the data, so Refresh must be called again
 * after a change. Widgets left unset are skipped.
 */
#include "ui/WeaponUI.h"

#include "effects/PulseAnimUI.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/WeaponData.h"
#include "progression/WeaponManager.h"
#include "shop/UIFeedbacksView.h"
#include "ui/PopIn.h"

namespace game {

RR_REGISTER_COMPONENT(WeaponUI);

void WeaponUI::Fields(platform::FieldVisitor& f) {
    f("m_LevelContainer", m_LevelContainer);
    f("m_LevelText", m_LevelText);
    f("m_Icon", m_Icon);
    f("m_UnlockedContainer", m_UnlockedContainer);
    f("m_LockedContainer", m_LockedContainer);
    f("m_Notif", m_Notif);
    f("m_ShardFill", m_ShardFill);
    f("m_ShardText", m_ShardText);
    f("m_ShardFillColor", m_ShardFillColor);
    f("m_ShardCompleteColor", m_ShardCompleteColor);
    f("m_UnlockText", m_UnlockText);
    f("m_UpgradablePulse", m_UpgradablePulse);
}

void WeaponUI::Awake() {
    if (platform::Button* button = GetComponent<platform::Button>()) {
        m_TapSubscription = button->onClick.Subscribe([this] { OnButtonTap(); });
    }
}

void WeaponUI::ShowShards(platform::World& _World, const WeaponData& _WeaponData, platform::Image* _Fill,
                          platform::Text* _Text, platform::Color _FillColor, platform::Color _CompleteColor) {
    const int count = _WeaponData.GetShardCount(_World);
    const int goal = _WeaponData.GetShardGoal(_World);
    if (_Fill != nullptr) {
        // A goal of 0 counts as a full bar, which also avoids dividing by zero. With 3 of 10
        // shards the fill is 0.3 in the fill colour, with 10 of 10 it is 1.0 in the complete
        // colour, and a count above the goal is passed on as more than 1.
        _Fill->SetFillAmount(goal > 0 ? static_cast<float>(count) / static_cast<float>(goal) : 1.0f);
        _Fill->SetColor(count < goal ? _FillColor : _CompleteColor);
    }
    if (_Text != nullptr) {
        _Text->SetText(std::to_string(count) + "/" + std::to_string(goal));
    }
}

void WeaponUI::Init(WeaponData* _WeaponData) {
    m_WeaponData = _WeaponData;
    Refresh();
}

void WeaponUI::Refresh() {
    if (m_WeaponData == nullptr) {
        return;
    }
    const bool unlocked = m_WeaponData->IsUnlocked(world());
    if (m_UnlockedContainer) {
        m_UnlockedContainer->SetActive(unlocked);
    }
    if (m_LockedContainer) {
        m_LockedContainer->SetActive(!unlocked);
    }
    if (m_Icon) {
        m_Icon->SetSprite(unlocked ? m_WeaponData->m_Icon : m_WeaponData->m_GreyIcon);
    }
    if (!unlocked) {
        // Needed here because the early return skips the call at the end: a card that showed an
        // upgradable weapon before would otherwise keep its badge and pulse.
        ShowUpgradable(false);
        if (m_UnlockText) {
            // Levels count from 0 in the data and from 1 on screen, so an m_UnlockLevel of 1 reads
            // "Reach lvl 2".
            m_UnlockText->SetText("Reach lvl " + std::to_string(m_WeaponData->m_UnlockLevel + 1));
        }
        return;
    }
    if (m_LevelText) {
        m_LevelText->SetText(std::to_string(m_WeaponData->GetLevel(world()) + 1));
    }
    ShowShards(world(), *m_WeaponData, m_ShardFill.get(), m_ShardText.get(), m_ShardFillColor,
               m_ShardCompleteColor);
    ShowUpgradable(m_WeaponData->IsUpgradable(world()));
}

void WeaponUI::PlayUpgradePop(const platform::Curve& _Curve, float _Duration) {
    // An unset icon or level container becomes a null entry and is skipped, so either can pop
    // without the other.
    for (platform::Node* pop : {m_Icon ? m_Icon->node() : nullptr, m_LevelContainer.get()}) {
        if (pop != nullptr) {
            StartSequence(PopIn::Play(world().time(), pop, 0.0f, _Duration, _Curve));
        }
    }
}

void WeaponUI::ShowUpgradable(bool _Upgradable) {
    if (m_Notif) {
        m_Notif->SetActive(_Upgradable);
    }
    PulseAnimUI* pulse = m_UpgradablePulse.get();
    // Play and Stop are called only when the state differs, so repeated Refresh calls leave a
    // running pulse alone. The badge is already set by now, so a card without a pulse still shows
    // it.
    if (pulse == nullptr || pulse->IsPlaying() == _Upgradable) {
        return;
    }
    if (_Upgradable) {
        pulse->Play();
    } else {
        pulse->Stop();
    }
}

void WeaponUI::OnButtonTap() {
    // A locked card still opens its popup (which shows the lock); the tap says when it unlocks.
    if (m_WeaponData != nullptr && !m_WeaponData->IsUnlocked(world())) {
        UIFeedbacksView::PlayRefusal(world(), m_WeaponData->GetUnlockText(), this);
    }
    // Reached for a locked weapon too, and for a card not yet given a weapon, in which case the
    // manager receives null.
    if (WeaponManager* weapons = WeaponManager::Instance(world())) {
        weapons->OnWeaponButton(m_WeaponData);
    }
}

}  // namespace game
