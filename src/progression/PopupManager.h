#pragma once

#include <deque>
#include <string>

#include "core/SingletonMB.h"

namespace platform {
class Sprite;
}

namespace game {

// Stand-in until the reward popups land: queues the announcements with the real interface and shows
// nothing yet.
class PopupManager final : public SingletonMB<PopupManager> {
public:
    struct PendingNewShardablePopup {
        std::string m_HeaderText;
        std::string m_NameText;
        const platform::Sprite* m_Icon = nullptr;
    };

    // Queues a "new item" announcement that waits for the player to close it ("New Weapon").
    void RegisterNewShardablePopup(const std::string& _HeaderText, const std::string& _NameText,
                                   const platform::Sprite* _Icon);
    size_t GetPendingPopupCount() const { return m_PendingPopups.size(); }

private:
    std::deque<PendingNewShardablePopup> m_PendingPopups;
};

}  // namespace game
