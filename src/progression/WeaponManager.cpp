#include "progression/WeaponManager.h"

#include "ai/AIManager.h"
#include "core/Constants.h"
#include "core/GameManager.h"
#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(WeaponManager);

void WeaponManager::Awake() {
    if (GameManager* gameManager = GameManager::Instance()) {
        m_GameLoadedSubscription = gameManager->onGameLoaded.Subscribe([this] { OnGameLoaded(); });
    }
}

void WeaponManager::OnGameLoaded() {
    m_PlayerDeck.assign(Constants::c_DeckWeaponCount, nullptr);
    AIManager* ai = AIManager::Instance();
    m_EnemyDeck = ai != nullptr ? ai->ComputeEnemyDeck() : std::vector<WeaponData*>{};
}

}  // namespace game
