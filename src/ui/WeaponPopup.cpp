/*
 * Presents one weapon and turns button clicks into equipping, upgrading or closing. Init selects
 * the weapon, writes its fixed texts and rebuilds the stat rows, then calls Refresh, which fills
 * in what depends on level, shards, lock and equipment and can be repeated for the same weapon.
 * The selection is shared through m_WeaponData; while it is null, Refresh and the upgrade handlers
 * do nothing. An upgrade goes through WeaponManager, and its sound and pop animation follow only
 * when the level has really risen.
 */
#include "ui/WeaponPopup.h"

#include "effects/SoundManager.h"
#include "platform/content/Instantiate.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/WeaponData.h"
#include "progression/WeaponManager.h"
#include "progression/WeaponStat.h"
#include "shop/CurrencyManager.h"
#include "shop/UIFeedbacksView.h"
#include "ui/CloneWidget.h"
#include "ui/PanelUI_Upgrade.h"
#include "ui/PopIn.h"
#include "ui/PreparationView.h"
#include "ui/ShardableStatUI.h"
#include "ui/WeaponUI.h"

namespace game {

RR_REGISTER_COMPONENT(WeaponPopup);

void WeaponPopup::Fields(platform::FieldVisitor& f) {
    View<WeaponPopup>::Fields(f);
    f("m_NameText", m_NameText);
    f("m_DescText", m_DescText);
    f("m_Icon", m_Icon);
    f("m_LevelText", m_LevelText);
    f.Required<ShardableStatUI>("m_StatUIPrefab", m_StatUIPrefab, "the stat row template");
    f("m_StatContainer", m_StatContainer);
    f("m_ShardContainer", m_ShardContainer);
    f("m_ShardFill", m_ShardFill);
    f("m_ShardText", m_ShardText);
    f("m_ShardFillColor", m_ShardFillColor);
    f("m_ShardCompleteColor", m_ShardCompleteColor);
    f("m_EquipButton", m_EquipButton);
    f("m_UpgradeButton", m_UpgradeButton);
    f("m_UpgradePriceIcon", m_UpgradePriceIcon);
    f("m_UpgradePriceText", m_UpgradePriceText);
    f("m_UpgradeNotif", m_UpgradeNotif);
    f("m_CloseButton", m_CloseButton);
    f("m_LockedContainer", m_LockedContainer);
    f("m_LockedText", m_LockedText);
}

void WeaponPopup::Awake() {
    View<WeaponPopup>::Awake();
    // The price icon is the same for every weapon, so it is set once here and not in Refresh.
    if (const CurrencyManager* currencies = CurrencyManager::Instance(world());
        currencies && m_UpgradePriceIcon) {
        m_UpgradePriceIcon->SetSprite(currencies->GetCurrencyIcon(GameCurrencyType::Soft));
    }
    if (m_EquipButton) {
        m_EquipClickSubscription = m_EquipButton->onClick.Subscribe([this] { OnEquipButton(); });
    }
    if (m_UpgradeButton) {
        m_UpgradeClickSubscription = m_UpgradeButton->onClick.Subscribe([this] { OnUpgradeButton(); });
        // Refused clicks arrive on an event of their own, so they lead to the refusal feedback and
        // never to the upgrade call.
        m_UpgradeRefusedSubscription =
            m_UpgradeButton->onRefusedClick.Subscribe([this] { OnRefusedUpgradeButton(); });
    }
    if (m_CloseButton) {
        m_CloseClickSubscription = m_CloseButton->onClick.Subscribe([this] { OnCloseButton(); });
    }
}

void WeaponPopup::Init(WeaponData* _WeaponData) {
    // Stored even when null, which clears the selection; the texts and rows already on screen are
    // then left as they were.
    m_WeaponData = _WeaponData;
    // A pop cut short by closing the popup leaves nothing behind.
    for (platform::Node* popped : PoppedNodes()) {
        popped->SetLocalScale(platform::Vec3::One());
    }
    if (_WeaponData == nullptr) {
        return;
    }
    if (m_NameText) {
        m_NameText->SetText(_WeaponData->m_DisplayName);
    }
    if (m_DescText) {
        m_DescText->SetText(_WeaponData->m_Desc);
    }
    if (m_Icon) {
        m_Icon->SetSprite(_WeaponData->m_Icon);
    }
    // Another weapon can display other stats, so the rows are rebuilt rather than reused. Clearing
    // the list afterwards keeps Refresh from writing to destroyed rows.
    for (ShardableStatUI* row : m_StatUIs) {
        platform::Destroy(row->node());
    }
    m_StatUIs.clear();
    platform::Node* parent = m_StatContainer ? m_StatContainer->node() : node();
    for (const WeaponStat& stat : _WeaponData->m_Stats) {
        // Hidden stats get no row, so a row's position can differ from its stat's index; Refresh
        // repeats this test to match them up.
        if (!stat.m_IsDisplayed) {
            continue;
        }
        if (auto* row =
                CloneWidget<ShardableStatUI>(m_StatUIPrefab, *parent, "WeaponPopup", "m_StatUIPrefab")) {
            // Sets only the name and the icon; the value comes from Refresh.
            row->Init(stat.m_DisplayName, stat.m_Icon);
            m_StatUIs.push_back(row);
        }
    }
    // Comes last because it needs both the new selection and the new rows.
    Refresh();
}

void WeaponPopup::Refresh() {
    if (m_WeaponData == nullptr) {
        return;
    }
    if (m_LevelText) {
        // Levels count from 0 in the data and from 1 on screen.
        m_LevelText->SetText(std::to_string(m_WeaponData->GetLevel(world()) + 1));
    }
    // Rows only exist for displayed stats: a separate counter keeps each row on its stat's index.
    size_t row = 0;
    // If stats 0 and 2 are displayed and 1 is not, rows 0 and 1 take the values of stats 0 and 2.
    // The second bound keeps the loop inside the list when fewer rows exist than displayed stats.
    for (size_t i = 0; i < m_WeaponData->m_Stats.size() && row < m_StatUIs.size(); ++i) {
        if (m_WeaponData->m_Stats[i].m_IsDisplayed) {
            m_StatUIs[row++]->SetValue(m_WeaponData->GetDisplayStat(world(), static_cast<int>(i)));
        }
    }
    const bool isMax = m_WeaponData->IsMax(world());
    const bool upgradable = m_WeaponData->IsUpgradable(world());
    const bool locked = !m_WeaponData->IsUnlocked(world());
    // A locked weapon has nothing to pay for yet: its lock and unlock level stand in for the price.
    if (m_LockedContainer) {
        m_LockedContainer->SetActive(locked);
    }
    if (m_LockedText) {
        m_LockedText->SetText(locked ? m_WeaponData->GetUnlockText() : std::string());
    }
    if (m_UpgradeButton) {
        // The button disappears at the maximum level or while the weapon is locked. If only the
        // upgrade is unavailable, it stays visible but not interactable.
        m_UpgradeButton->node()->SetActive(!isMax && !locked);
        m_UpgradeButton->SetInteractable(upgradable);
    }
    if (m_ShardContainer) {
        m_ShardContainer->SetActive(!isMax);
    }
    // Skipped at the maximum level, where the upgrade button and the shard container have just
    // been switched off.
    if (!isMax) {
        if (m_UpgradePriceText) {
            m_UpgradePriceText->SetText(std::to_string(m_WeaponData->GetSCPrice(world())));
        }
        if (m_UpgradeNotif) {
            m_UpgradeNotif->SetActive(upgradable);
        }
        // The drawing is left to WeaponUI, which gets this popup's own bar, label and colours; the
        // bar and label pointers are null when unset.
        WeaponUI::ShowShards(world(), *m_WeaponData, m_ShardFill.get(), m_ShardText.get(), m_ShardFillColor,
                             m_ShardCompleteColor);
    }
    if (m_EquipButton) {
        const WeaponManager* weapons = WeaponManager::Instance(world());
        // Offered only for an unlocked weapon that is not yet equipped. Testing the manager before
        // calling it matters: without one, the button is simply hidden.
        m_EquipButton->node()->SetActive(m_WeaponData->IsUnlocked(world()) && weapons != nullptr &&
                                         !weapons->IsWeaponEquiped(m_WeaponData));
    }
}

void WeaponPopup::OnRefusedUpgradeButton() {
    if (m_WeaponData != nullptr) {
        UIFeedbacksView::PlayRefusal(world(), m_WeaponData->GetUpgradeRefusal(world()),
                                     m_UpgradeButton.get());
    }
}

// Reads back the switch that Refresh sets; false when there is no lock object.
bool WeaponPopup::IsLockShown() const {
    return m_LockedContainer && m_LockedContainer->activeSelf();
}

std::string WeaponPopup::GetLockedText() const {
    return m_LockedText ? m_LockedText->text() : std::string();
}

void WeaponPopup::OnCloseButton() {
    Hide();
}

void WeaponPopup::OnEquipButton() {
    if (WeaponManager* weapons = WeaponManager::Instance(world())) {
        weapons->OnWeaponEquipButton(m_WeaponData);
    }
}

void WeaponPopup::OnUpgradeButton() {
    WeaponManager* weapons = WeaponManager::Instance(world());
    if (weapons == nullptr || m_WeaponData == nullptr) {
        return;
    }
    // The upgrade call reports no result here, so the level is compared before and after. Going
    // from 3 to 4 plays the sound and the pop; staying at 3 plays neither.
    const int before = m_WeaponData->GetLevel(world());
    weapons->OnWeaponUpgradeButton(m_WeaponData);
    if (m_WeaponData->GetLevel(world()) > before) {
        PlaySound(world(), SoundEvent::Upgrade);
        PlayUpgradePop();
    }
}

// Init resets the scale of these nodes and PlayUpgradePop animates them. Both use this one list,
// so a node added to the pop is also restored after an interrupted one.
std::vector<platform::Node*> WeaponPopup::PoppedNodes() const {
    std::vector<platform::Node*> nodes;
    if (m_Icon) {
        nodes.push_back(m_Icon->node());
    }
    if (m_LevelText) {
        // The level's badge when the label sits in one.
        platform::Node* label = m_LevelText->node();
        // The parent is used only when it exists and is not the popup's own node, since scaling
        // that node would pop the whole popup.
        nodes.push_back(label->parent() != nullptr && label->parent() != node() ? label->parent() : label);
    }
    return nodes;
}

void WeaponPopup::PlayUpgradePop() {
    for (platform::Node* pop : PoppedNodes()) {
        // Each node gets its own sequence, so the icon and the level pop together rather than in
        // turn.
        StartSequence(PopIn::Play(world().time(), pop, 0.0f, c_UpgradePopDuration, m_UpgradePopCurve));
    }
    // The card's own pop (run by the card, so closing the popup does not cut it short).
    const PreparationView* menu = PreparationView::Instance(world());
    // The menu, its upgrade panel or the weapon's card may be absent; the pop then plays in the
    // popup alone.
    const PanelUI_Upgrade* panel = menu != nullptr ? menu->GetUpgradePanel() : nullptr;
    if (WeaponUI* card = panel != nullptr ? panel->GetWeaponUI(m_WeaponData) : nullptr) {
        card->PlayUpgradePop(m_UpgradePopCurve, c_UpgradePopDuration);
    }
}

// Null when the button is not set, so callers must check.
platform::Button* WeaponPopup::GetUpgradeButton() const {
    return m_UpgradeButton.get();
}

platform::Button* WeaponPopup::GetCloseButton() const {
    return m_CloseButton.get();
}

}  // namespace game
