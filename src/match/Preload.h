#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Subscription.h"

namespace game {

// Sits in the boot scene: once the publisher's library has finished initialising, the game scene is
// loaded.
class Preload final : public platform::Component {
public:
    static constexpr const char* c_GameSceneName = "Game";

protected:
    void Awake() override;

private:
    void OnPublisherInitialized();

    platform::Subscription m_InitSubscription;
};

}  // namespace game
