#include "progression/PopupManager.h"

#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(PopupManager);

void PopupManager::RegisterNewShardablePopup(const std::string& _HeaderText, const std::string& _NameText,
                                             const platform::Sprite* _Icon) {
    m_PendingPopups.push_back({_HeaderText, _NameText, _Icon});
}

}  // namespace game
