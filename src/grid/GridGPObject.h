#pragma once

#include <optional>
#include <vector>

#include "grid/GridGPEntity.h"
#include "platform/content/EnumNames.h"
#include "platform/math/Color.h"

namespace platform {
class BoxCollider;
class Node;
class TextRenderer;
}  // namespace platform

namespace game {

class ChoiceItem;
class GridGPObjectAction;
class GridGPObjectData;
class Weapon;

// A piece the player buys, places, merges and sells. Its actions fire when a shot passes through it;
// the pieces lying directly below its output blocks are fed next (see GridGP::GetNodeFromCoords).
class GridGPObject : public GridGPEntity {
public:
    // What the counter label shows.
    enum class DisplayType { NOTHING = 0, ADDITIONER = 1, COUNT_TO_PLAY = 2 };

    void Fields(platform::FieldVisitor& f) override;
    // Also: every input and output block is reachable from the main block, so that it covers a cell
    // whenever the piece is attached (the chain is read through those cells).
    void Validate(platform::ContentErrors& errors) const override;

    // Takes the kind (a GridGPObjectData) and clones its actions into the piece.
    void SetData(const GridGPEntityData* _Data) override;
    const GridGPObjectData* GetData() const { return m_Data; }

    // The level of the first action that has one; -1 when none has (such a piece never levels up).
    int GetMergeLevel() const;
    void SetMergeLevel(int _MergeLevel);

    // The power preview: every action's bullets, whatever the counter says.
    void Evaluate(Weapon* _Weapon, float& _BulletCount);
    // One shot passing through: counts it, and plays the actions once enough shots have passed.
    void Hit(Weapon* _Weapon, int& _BulletCount);

    void SetColors(platform::Color _MainColor, platform::Color _BandColor, platform::Color _BarColor);
    // A merge candidate of the dragged piece glows and stands nearer the camera.
    void EnableGlow(bool _Enable);
    // Powered or dark; only powered, attached pieces offer connectors under their output blocks.
    void SetActive(bool _Active);
    void EnableColliders(bool _Enable);
    void EnableSelectors(bool _Enable);
    int GetRotationIndex() const { return m_RotationIndex; }
    void SetRotationIndex(int _RotationIndex) { m_RotationIndex = _RotationIndex; }
    void SelfDestroy();
    // Index of the first input block lying on `_Slot`; -1 when none does.
    int GetInBlockSlot(const GridGPSlot* _Slot) const;
    void RefreshDisplay();

    // Lets the piece sit in a slot of the choice board.
    ChoiceItem* GetChoiceItem() const;
    DisplayType GetDisplayType() const { return m_DisplayType; }
    int GetCountToPlayActions() const { return m_CountToPlayActions; }
    int GetCount() const { return m_Count; }
    const std::vector<platform::Ref<GridGPBlock>>& GetInBlocks() const { return m_InBlocks; }
    const std::vector<platform::Ref<GridGPBlock>>& GetOutBlocks() const { return m_OutBlocks; }
    // Where shot lines end: the visual centre, or the root without one.
    platform::Node* GetCenterTr() const;
    platform::TextRenderer* GetCounterText() const;
    platform::Node* GetGlowContainer() const;
    platform::Node* GetDarkContainer() const;
    // Empty before SetData.
    const std::vector<platform::Ref<GridGPObjectAction>>& GetActions() const;
    const std::vector<platform::Ref<platform::BoxCollider>>& GetColliders() const { return m_Colliders; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Ref<ChoiceItem> m_ChoiceItem;
    std::vector<platform::Ref<GridGPBlock>> m_InBlocks;
    std::vector<platform::Ref<GridGPBlock>> m_OutBlocks;
    std::vector<platform::Ref<GridGPBlock>> m_TreadmillInBlocks;
    std::vector<platform::Ref<GridGPBlock>> m_TreadmillOutBlocks;
    platform::Ref<platform::Node> m_CenterTr;
    DisplayType m_DisplayType = DisplayType::NOTHING;
    int m_CountToPlayActions = 1;
    platform::Ref<platform::TextRenderer> m_CounterText;
    platform::Ref<platform::Node> m_GlowContainer;
    platform::Ref<platform::Node> m_DarkContainer;
    const GridGPObjectData* m_Data = nullptr;
    int m_RotationIndex = 0;
    // None until SetData gives the piece its kind.
    std::optional<std::vector<platform::Ref<GridGPObjectAction>>> m_Actions;
    int m_Count = 0;
    std::vector<platform::Ref<platform::BoxCollider>> m_Colliders;
};

RR_ENUM_NAMES(GridGPObject::DisplayType, NOTHING, ADDITIONER, COUNT_TO_PLAY)

}  // namespace game
