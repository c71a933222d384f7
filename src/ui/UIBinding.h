#pragma once

#include "core/GamePhase.h"
#include "core/SingletonMB.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Subscription.h"

namespace platform {
class FieldVisitor;
class RectTransform;
}  // namespace platform

namespace game {

// Shows and hides the screens that depend on the phase alone: the menu screens while preparing, the
// currency displays in the menu and during round setup.
class UIBinding final : public SingletonMB<UIBinding> {
public:
    void Fields(platform::FieldVisitor& f) override;

protected:
    void Awake() override;
    void OnDestroySpecific() override;

private:
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);

    // Editor-set: the root of the interface.
    platform::Ref<platform::RectTransform> m_MainUITransform;

    platform::Subscription m_PhaseSubscription;
};

}  // namespace game
