#include "match/Preload.h"

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/World.h"
#include "platform/services/Publisher.h"

namespace game {

RR_REGISTER_COMPONENT(Preload);

void Preload::Awake() {
    platform::Publisher& publisher = world().publisher();
    if (publisher.initialized()) {
        // The notification has gone already (the boot scene was loaded late): waiting would wait forever.
        OnPublisherInitialized();
        return;
    }
    // The consent flags are not used.
    m_InitSubscription = publisher.onInitialized.Subscribe([this](bool, bool) { OnPublisherInitialized(); });
}

void Preload::OnPublisherInitialized() {
    m_InitSubscription.Reset();
    world().LoadScene(c_GameSceneName);
}

}  // namespace game
