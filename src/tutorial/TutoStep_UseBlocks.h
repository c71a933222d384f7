#pragma once

#include "platform/content/EnumNames.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"
#include "platform/scene/Subscription.h"
#include "tutorial/TutoCharacterStance.h"
#include "tutorial/TutoStep.h"

namespace platform {
class FieldVisitor;
}

namespace game {

class ChoiceSlot;
class GridGPObject;
class GridGPSlot;

// The first-time player's first round setup, with the game paused: buy a piece and drag it to the top
// corner cell, buy a second and merge it into the first, buy a third and hang it under the first. Each
// phase says what to do, cuts the dark overlay down to what may be touched, shows a hand and narrows the
// drag input to the one move asked for; the round setup then goes on as usual.
class TutoStep_UseBlocks final : public TutoStep {
public:
    enum class Phase : int { Intro = 0, BuyFirst, DragAndDrop, BuySecond, Merge, BuyThird, Combo, End };

    void Fields(platform::FieldVisitor& f) override;

    void Play() override;
    Phase GetPhase() const { return m_Phase; }
    GridGPObject* GetFirstObject() const;
    GridGPObject* GetSecondObject() const;
    GridGPObject* GetThirdObject() const;
    // The cell the current drag phase asks for.
    GridGPSlot* GetSlot() const;

protected:
    void End() override;

private:
    void ChangePhase(Phase _Phase);
    void BuyPhase(const TutoLine& _Line);
    void DragPhase(GridGPObject* _Object, platform::Vec3 _ToWorld, const TutoLine& _Line);
    void RegisterObjectMask(const GridGPObject* _Object);
    void RegisterWorldMask(platform::Vec3 _WorldPos, platform::Vec2 _Size, platform::Vec3 _Offset = {});

    void OnGridObjectBought(GridGPObject* _Object);
    void OnGridObjectMoved(GridGPObject* _Object, ChoiceSlot* _ChoiceSlot, GridGPSlot* _Slot);
    void OnGridObjectMerged(GridGPObject* _Held, GridGPObject* _Target);
    void OnMaskButton();
    void OnValidationButton();

    platform::Sequence PauseSequence();
    platform::Sequence NextFrameSequence(Phase _Phase);

    // Editor-set.
    platform::Vec2 m_BuyMaskSize;
    platform::Vec2 m_GridObjectMaskSize;
    TutoLine m_IntroLine;
    TutoLine m_BuyFirstLine;
    TutoLine m_BuySecondLine;
    TutoLine m_BuyThirdLine;
    TutoLine m_DragAndDropLine;
    platform::Vec3 m_DragAndDropSlotMaskOffset;
    platform::Vec2 m_DragAndDropSlotMaskSize;
    TutoLine m_MergeLine;
    TutoLine m_ComboLine;
    platform::Vec2 m_ComboSlotMaskSize;

    Phase m_Phase = Phase::Intro;
    platform::Ref<GridGPObject> m_FirstObject;
    platform::Ref<GridGPObject> m_SecondObject;
    platform::Ref<GridGPObject> m_ThirdObject;
    platform::Ref<GridGPSlot> m_Slot;
    platform::SequenceHandle m_PhaseChange;

    platform::Subscription m_BoughtSubscription;
    platform::Subscription m_MovedSubscription;
    platform::Subscription m_MergedSubscription;
    platform::Subscription m_MaskSubscription;
    platform::Subscription m_ValidationSubscription;
};

RR_ENUM_NAMES(TutoStep_UseBlocks::Phase, Intro, BuyFirst, DragAndDrop, BuySecond, Merge, BuyThird, Combo, End)

}  // namespace game
