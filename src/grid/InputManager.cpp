#include "grid/InputManager.h"

#include "core/GameManager.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPSlot.h"
#include "platform/content/FieldVisitor.h"
#include "platform/input/Input.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/World.h"
#include "shop/ChoiceSlot.h"

namespace game {

RR_REGISTER_COMPONENT(InputManager);

void InputManager::Fields(platform::FieldVisitor& f) {
    f("m_MoveDuration", m_MoveDuration);
    f("m_MoveCurve", m_MoveCurve);
}

void InputManager::Awake() {
    m_GridSlotMask = platform::LayerMask::Get("GridSlot");
    m_GridObjectMask = platform::LayerMask::Get("GridObject");
    m_ChoiceSlotMask = platform::LayerMask::Get("ChoiceSlot");
    m_SellZoneMask = platform::LayerMask::Get("SellZone");
    if (GameManager* gameManager = GameManager::Instance()) {
        m_RoundSetupStartedSubscription =
            gameManager->onRoundSetupStarted.Subscribe([this](int) { m_IsPlaying = true; });
        m_RoundSetupEndedSubscription =
            gameManager->onRoundSetupEnded.Subscribe([this](int) { m_IsPlaying = false; });
    }
}

void InputManager::EnableDownGridObjectRestriction(bool _Enable, GridGPObject* _Object) {
    m_HasDownGridObjectRestriction = _Enable;
    m_DownGridObjectRestriction = _Object;
}

void InputManager::EnableReleaseSlotRestriction(bool _Enable, GridGPSlot* _Slot) {
    m_HasReleaseSlotRestriction = _Enable;
    m_ReleaseSlotRestriction = _Slot;
}

void InputManager::EnableReleaseChoiceSlotRestriction(bool _Enable, ChoiceSlot* _Slot) {
    m_HasReleaseChoiceSlotRestriction = _Enable;
    m_ReleaseChoiceSlotRestriction = _Slot;
}

void InputManager::EnableSellRestriction(bool _Enable) {
    m_HasSellRestriction = _Enable;
}

void InputManager::Update() {}

bool InputManager::PointerRay(platform::Ray& _Ray) const {
    const platform::Camera* camera = platform::Camera::MainOf(world());
    if (camera == nullptr) {
        return false;
    }
    _Ray = camera->ScreenPointToRay(world().input().pointerPosition());
    return true;
}

}  // namespace game
