#pragma once

#include <optional>
#include <vector>

#include "core/SingletonMB.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPSlot.h"
#include "platform/math/Curve.h"
#include "platform/physics/Plane.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"
#include "platform/scene/Subscription.h"
#include "shop/ChoiceSlot.h"

namespace game {

class ChoiceSlot;
class GridGPObject;
class GridGPSlot;

// The player's hand during round setup: a press on a piece of the board or the grid picks it up, the
// piece follows the pointer, and the release attaches it to the grid, puts it in a free board slot,
// merges it into an equal piece, sells it, or sends it gliding back where it came from. While a piece
// is held the cells it would cover light up and its merge candidates glow. The tutorial narrows what
// may be picked up and where it may go with four restrictions.
//
// It reads nothing but the engine's pointer (the World's Input) and ray casts through the main camera,
// so a test or a bot drives it exactly as a finger does.
class InputManager : public SingletonMB<InputManager> {
public:
    using OnSetupChanged = platform::Event<>;
    // (_Object, _IsHold)
    using OnGridObjectHold = platform::Event<GridGPObject*, bool>;
    // (_Object, _ChoiceSlot, _GridSlot): one of the two is null.
    using OnGridObjectMoved = platform::Event<GridGPObject*, ChoiceSlot*, GridGPSlot*>;
    // (_From, _To): the held piece and the piece it merges into.
    using OnGridObjectMerged = platform::Event<GridGPObject*, GridGPObject*>;

    // Raised after every release, whatever came of it.
    OnSetupChanged onSetupChanged;
    // Raised at pick-up (true) and at release (false).
    OnGridObjectHold onGridObjectHold;
    // Raised after a drop on a cell or on a board slot.
    OnGridObjectMoved onGridObjectMoved;
    // Raised when a held piece merges into another, before the held piece goes.
    OnGridObjectMerged onGridObjectMerged;

    // Length of every ray cast here.
    static constexpr float c_RayDistance = 20.0f;

    void Fields(platform::FieldVisitor& f) override;

    // Only `_Object` can be picked up while enabled.
    void EnableDownGridObjectRestriction(bool _Enable, GridGPObject* _Object);
    // `_Slot` is the only cell a piece can be dropped on while enabled.
    void EnableReleaseSlotRestriction(bool _Enable, GridGPSlot* _Slot);
    // `_Slot` is the only free board slot a piece can be dropped on while enabled.
    void EnableReleaseChoiceSlotRestriction(bool _Enable, ChoiceSlot* _Slot);
    // Nothing can be sold while enabled.
    void EnableSellRestriction(bool _Enable);

    bool IsPlaying() const { return m_IsPlaying; }
    bool IsHolding() const { return m_IsHolding; }
    GridGPObject* GetHoldGridObject() const { return m_HoldGridObject.get(); }
    // This frame's targets while holding.
    GridGPSlot* GetGridSlotTarget() const { return m_GridSlot.get(); }
    GridGPObject* GetGridMergeTarget() const { return m_GridMerge.get(); }
    bool IsSellTarget() const { return m_SellGridObject; }
    const std::vector<platform::Ref<GridGPSlot>>& GetElligibleGridSlots() const {
        return m_ElligibleGridSlots;
    }

protected:
    void Awake() override;
    void Update() override;

private:
    void PickUpTest();
    void PickUp(GridGPObject* _Object);
    void HoldStep();
    // This frame's target, the first that applies: a merge under the pointer, the cell under the main
    // block, a board slot under the pointer, the sell zone under the pointer.
    void FindTarget(GridGPObject& _Held);
    void Release();
    // The one outcome of a release.
    void Drop(GridGPObject& _Held);
    void ForgetTargets();
    void ForgetGridTarget();
    void ReturnToPreviousPlace(GridGPObject& _Held);
    platform::Sequence GlideSequence(platform::Ref<GridGPObject> _Object, platform::Vec3 _Target);
    // The nearest collider of the layers under the pointer, within c_RayDistance.
    std::optional<platform::RaycastHit> PointerHit(int _Mask) const;

    // Editor-set.
    float m_MoveDuration = 0.2f;
    platform::Curve m_MoveCurve;

    bool m_IsPlaying = false;
    platform::Plane m_InputPlane{{0.0f, 0.0f, -1.0f}, 0.0f};
    bool m_IsHolding = false;
    int m_GridSlotMask = 0;
    int m_GridObjectMask = 0;
    int m_ChoiceSlotMask = 0;
    int m_SellZoneMask = 0;
    platform::Ref<GridGPObject> m_HoldGridObject;
    std::vector<platform::Ref<GridGPSlot>> m_ElligibleGridSlots;
    platform::Ref<GridGPSlot> m_GridSlot;
    std::vector<platform::Ref<GridGPObject>> m_ElligibleGridMerges;
    platform::Ref<GridGPObject> m_GridMerge;
    platform::Ref<ChoiceSlot> m_ChoiceSlot;
    platform::Ref<ChoiceSlot> m_PreviousChoiceSlot;
    platform::Ref<GridGPSlot> m_PreviousGridSlot;
    bool m_SellGridObject = false;
    bool m_HasDownGridObjectRestriction = false;
    platform::Ref<GridGPObject> m_DownGridObjectRestriction;
    bool m_HasReleaseChoiceSlotRestriction = false;
    platform::Ref<ChoiceSlot> m_ReleaseChoiceSlotRestriction;
    bool m_HasReleaseSlotRestriction = false;
    platform::Ref<GridGPSlot> m_ReleaseSlotRestriction;
    bool m_HasSellRestriction = false;

    platform::Subscription m_RoundSetupStartedSubscription;
    platform::Subscription m_RoundSetupEndedSubscription;
};

}  // namespace game
