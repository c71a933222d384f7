#pragma once

#include "platform/content/EnumNames.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Sequence.h"
#include "platform/scene/Subscription.h"
#include "tutorial/TutoCharacterStance.h"
#include "tutorial/TutoStep.h"

namespace platform {
class FieldVisitor;
class Node;
class RectTransform;
}  // namespace platform

namespace game {

class WeaponData;

// The menu step, the first time a weapon can be upgraded: open the upgrade tab, open the weapon,
// upgrade it, close the popup, go back to the combat tab and look at the name field, which it focuses
// so the player can type a name. Every action is a tap on a hole of the overlay over the real control;
// the step then does what that control would. Its end finishes the whole tutorial.
class TutoStep_Upgrade final : public TutoStep {
public:
    enum class Phase : int { PanelUpgrade = 0, Weapon, Upgrade, Close, PanelCombat, Name, End };

    void Fields(platform::FieldVisitor& f) override;

    // The weapon the step upgrades; the tutorial manager sets it before playing the step.
    void SetWeapon(WeaponData* _Weapon) { m_Weapon = _Weapon; }
    WeaponData* GetWeapon() const { return m_Weapon; }
    void Play() override;
    Phase GetPhase() const { return m_Phase; }

protected:
    void End() override;

private:
    void ChangePhase(Phase _Phase);
    // A mask with its button that follows a control, and a hand from the start point to it.
    void PointAt(platform::RectTransform* _Target, platform::Vec2 _MaskSize, platform::Vec3 _From);
    // A mask with its button fixed on a control's current centre, and a hand from the start point to it.
    void PointAtPosition(const platform::Node* _Control, platform::Vec2 _MaskSize, platform::Vec3 _From);

    void OnMaskButton();
    void OnValidationButton();
    platform::Sequence NextFrameSequence(Phase _Phase);

    // Editor-set.
    platform::Vec2 m_HandFromPosPercent;
    platform::Vec2 m_PanelButtonMaskSize;
    TutoLine m_PanelUpgradeLine;
    platform::Vec2 m_WeaponMaskSize;
    TutoLine m_UpgradeLine;
    platform::Vec2 m_UpgradeMaskSize;
    TutoLine m_CloseLine;
    platform::Vec2 m_CloseMaskSize;
    TutoLine m_NameLine;
    platform::Vec2 m_NameMaskSize;

    Phase m_Phase = Phase::PanelUpgrade;
    WeaponData* m_Weapon = nullptr;
    platform::SequenceHandle m_PhaseChange;

    platform::Subscription m_MaskSubscription;
    platform::Subscription m_ValidationSubscription;
};

RR_ENUM_NAMES(TutoStep_Upgrade::Phase, PanelUpgrade, Weapon, Upgrade, Close, PanelCombat, Name, End)

}  // namespace game
