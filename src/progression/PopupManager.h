#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "core/SingletonMB.h"
#include "platform/scene/Event.h"
#include "platform/scene/Subscription.h"
#include "progression/PopupType.h"

namespace platform {
class FieldVisitor;
class Prefab;
class Sprite;
}  // namespace platform

namespace game {

// Announces good news found while the scene starts (a weapon unlocked by the player's level, a
// promotion to a new league) one message at a time in the menus' information popup. Announcements
// queue until the game has started its initialisation, then show in order, each waiting for the
// player's OK. Every display and every close is reported through onPopupDisplay, so that the tutorial
// can wait for the last popup to go.
class PopupManager final : public SingletonMB<PopupManager> {
public:
    struct PendingPopup {
        PopupType m_Type = PopupType::NEW_LEAGUE;
        // The queue waits for the player to close it.
        bool m_WaitClose = true;
        virtual ~PendingPopup() = default;
    };
    struct PendingNewLeaguePopup : PendingPopup {
        std::string m_NameText;
        const platform::Sprite* m_Icon = nullptr;
    };
    struct PendingNewShardablePopup : PendingPopup {
        std::string m_HeaderText;
        std::string m_NameText;
        const platform::Sprite* m_Icon = nullptr;
    };

    // (_Type, _Displayed: shown rather than closed, _IsLast: the queue ran empty with this close)
    using OnPopupDisplay = platform::Event<PopupType, bool, bool>;
    OnPopupDisplay onPopupDisplay;

    void Fields(platform::FieldVisitor& f) override;

    // "You've Reached the <name> League!" with the league's icon; waits for OK.
    void RegisterNewLeaguePopup(std::string _NameText, const platform::Sprite* _Icon);
    // A header ("New Weapon"), the item's name and icon; waits for OK.
    void RegisterNewShardablePopup(std::string _HeaderText, std::string _NameText,
                                   const platform::Sprite* _Icon);
    // The player's new level, laid out as a new item; shown before every announcement not yet on
    // screen (the weapons that level unlocks come after it). Waits for OK.
    void RegisterLevelUpPopup(std::string _HeaderText, std::string _NameText, const platform::Sprite* _Icon);

    // True from the first popup shown until the last one is closed, the instant between two included.
    bool IsDisplayingPopup() const { return m_IsDisplayingPopup; }
    // Announcements waiting, the one on screen included.
    size_t GetPendingPopupCount() const { return m_PendingPopups ? m_PendingPopups->size() : 0; }

protected:
    void Awake() override;

private:
    void Register(std::shared_ptr<PendingPopup> _Popup, bool _WaitClose, bool _First = false);
    static std::shared_ptr<PendingPopup> ItemPopup(PopupType _Type, std::string _HeaderText,
                                                   std::string _NameText, const platform::Sprite* _Icon);
    bool ShowNextPopup();
    void OnPopupHidden();
    void MoveOn();

    // Editor-set.
    const platform::Prefab* m_NewLeagueUIPrefab = nullptr;
    const platform::Prefab* m_NewShardableUIPrefab = nullptr;

    bool m_Initialized = false;
    std::optional<std::deque<std::shared_ptr<PendingPopup>>> m_PendingPopups;
    bool m_IsDisplayingPopup = false;
    std::shared_ptr<PendingPopup> m_Popup;

    platform::Subscription m_InitStartedSubscription;
    platform::Subscription m_PopupHideSubscription;
};

}  // namespace game
