/*
 * Queues announcements and shows them one at a time in the scene's InfoPopup. The Register methods
 * build a record and place it in the queue, and nothing is shown until the match raises
 * onInitStarted. From then on ShowNextPopup displays the head of the queue, and the popup's onHide
 * leads through OnPopupHidden to MoveOn, which removes that head and shows the next. The head
 * therefore has to stay the record on screen while m_IsDisplayingPopup is set.
 */
#include "progression/PopupManager.h"

#include "core/Match.h"
#include "effects/SoundManager.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Prefab.h"
#include "platform/math/Vec2.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/services/Log.h"
#include "ui/InfoPopup.h"
#include "ui/NewLeagueUI.h"
#include "ui/NewShardableUI.h"

namespace game {

RR_REGISTER_COMPONENT(PopupManager);

void PopupManager::Fields(platform::FieldVisitor& f) {
    f.Required<NewLeagueUI>("m_NewLeagueUIPrefab", m_NewLeagueUIPrefab, "the new league popup's content");
    f.Required<NewShardableUI>("m_NewShardableUIPrefab", m_NewShardableUIPrefab,
                               "the new weapon popup's content");
}

void PopupManager::Awake() {
    // Without a Match nothing sets m_Initialized, so announcements stay queued.
    if (Match* match = Match::Instance(world())) {
        m_InitStartedSubscription = match->onInitStarted.Subscribe([this] {
            m_Initialized = true;
            if (!m_IsDisplayingPopup) {
                ShowNextPopup();
            }
        });
    }
}

void PopupManager::RegisterNewLeaguePopup(std::string _NameText, const platform::Sprite* _Icon) {
    auto popup = std::make_shared<PendingNewLeaguePopup>();
    popup->m_Type = PopupType::NEW_LEAGUE;
    popup->m_NameText = std::move(_NameText);
    // The sprite is held by plain pointer, so it has to outlive the record's stay in the queue.
    popup->m_Icon = _Icon;
    Register(std::move(popup), true);
}

void PopupManager::RegisterNewShardablePopup(std::string _HeaderText, std::string _NameText,
                                             const platform::Sprite* _Icon) {
    Register(ItemPopup(PopupType::NEW_SHARDABLE, std::move(_HeaderText), std::move(_NameText), _Icon), true);
}

void PopupManager::RegisterLevelUpPopup(std::string _HeaderText, std::string _NameText,
                                        const platform::Sprite* _Icon) {
    Register(ItemPopup(PopupType::LEVEL_UP, std::move(_HeaderText), std::move(_NameText), _Icon), true, true);
}

std::shared_ptr<PopupManager::PendingPopup> PopupManager::ItemPopup(PopupType _Type, std::string _HeaderText,
                                                                    std::string _NameText,
                                                                    const platform::Sprite* _Icon) {
    // NEW_SHARDABLE and LEVEL_UP share this record; ShowNextPopup casts by m_Type, so type and
    // record must stay in step.
    auto popup = std::make_shared<PendingNewShardablePopup>();
    popup->m_Type = _Type;
    popup->m_HeaderText = std::move(_HeaderText);
    popup->m_NameText = std::move(_NameText);
    popup->m_Icon = _Icon;
    return popup;
}

void PopupManager::Register(std::shared_ptr<PendingPopup> _Popup, bool _WaitClose, bool _First) {
    if (!m_PendingPopups) {
        m_PendingPopups.emplace();
    }
    _Popup->m_WaitClose = _WaitClose;
    // The one on screen keeps the head of the queue.
    const size_t at =
        _First ? (m_IsDisplayingPopup && !m_PendingPopups->empty() ? 1 : 0) : m_PendingPopups->size();
    // MoveOn pops index 0, so a record put ahead of the one on screen would be removed in its
    // place. With A on screen and B waiting, a level-up L gives A, L, B; a second one, M, gives A,
    // M, L, B.
    m_PendingPopups->insert(m_PendingPopups->begin() + static_cast<std::ptrdiff_t>(at), std::move(_Popup));
    if (m_Initialized && !m_IsDisplayingPopup) {
        ShowNextPopup();
    }
}

bool PopupManager::ShowNextPopup() {
    if (!m_PendingPopups || m_PendingPopups->empty()) {
        return false;
    }
    // Set before any event goes out, so that a listener registering another announcement only adds
    // it to the queue.
    m_IsDisplayingPopup = true;
    // The record shown stays at the head of the queue until it is closed.
    m_Popup = m_PendingPopups->front();

    InfoPopup* popup = InfoPopup::Instance(world());
    if (popup == nullptr) {
        platform::Log::Error("PopupManager: the scene has no InfoPopup");
    } else if (m_Popup->m_Type == PopupType::NEW_SHARDABLE || m_Popup->m_Type == PopupType::LEVEL_UP) {
        const auto& record = static_cast<const PendingNewShardablePopup&>(*m_Popup);
        if (auto* content = popup->SetContent<NewShardableUI>(m_NewShardableUIPrefab, platform::Vec2{})) {
            content->Init(record.m_NameText, record.m_Icon);
        }
        popup->EnableHeader(true);
        popup->SetHeaderText(record.m_HeaderText);
    } else {
        // A type not tested above ends up here and is cast to the league record, so a new
        // PopupType with another record needs its own branch.
        const auto& record = static_cast<const PendingNewLeaguePopup&>(*m_Popup);
        if (auto* content = popup->SetContent<NewLeagueUI>(m_NewLeagueUIPrefab, platform::Vec2{})) {
            content->Init("You've Reached the " + record.m_NameText + " League!", record.m_Icon);
        }
        popup->EnableHeader(false);
    }

    const std::shared_ptr<PendingPopup> shown = m_Popup;
    // Without a popup on screen there is nothing the player could close: the queue moves on.
    const bool waitClose = shown->m_WaitClose && popup != nullptr;
    if (popup != nullptr) {
        popup->Show();
    }
    if (waitClose) {
        m_PopupHideSubscription = popup->onHide.Subscribe([this] { OnPopupHidden(); });
    }
    PlaySound(world(), shown->m_Type == PopupType::LEVEL_UP        ? SoundEvent::LevelUp
                       : shown->m_Type == PopupType::NEW_SHARDABLE ? SoundEvent::NewWeapon
                                                                   : SoundEvent::NewLeague);
    onPopupDisplay.Raise(shown->m_Type, true, false);
    if (!waitClose) {
        MoveOn();
    }
    return true;
}

void PopupManager::OnPopupHidden() {
    // The reset comes first because MoveOn may subscribe anew for the next popup; resetting
    // afterwards would cancel that and leave the queue waiting.
    m_PopupHideSubscription.Reset();
    MoveOn();
}

void PopupManager::MoveOn() {
    const std::shared_ptr<PendingPopup> closed = m_Popup;
    if (m_PendingPopups && !m_PendingPopups->empty()) {
        m_PendingPopups->pop_front();
    }
    if (ShowNextPopup()) {
        onPopupDisplay.Raise(m_Popup->m_Type, false, false);
    } else {
        // Cleared before the final event, so a listener already sees no popup displayed and an
        // announcement it registers is shown at once.
        m_IsDisplayingPopup = false;
        onPopupDisplay.Raise(closed != nullptr ? closed->m_Type : PopupType::NEW_LEAGUE, false, true);
    }
}

}  // namespace game
