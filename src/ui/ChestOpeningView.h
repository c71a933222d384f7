#pragma once

#include <vector>

#include "platform/math/Curve.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"
#include "platform/scene/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progression/ChestShardableReward.h"
#include "ui/View.h"

namespace platform {
class FieldVisitor;
class Prefab;
class Sprite;
}  // namespace platform

namespace game {

// The chest of weapon shards at the end of a match. The player opens it: the screen darkens, the chest
// moves up and grows, its lid lifts and one card per rewarded weapon pops out of it and flies to its
// place, showing the shards won and the weapon's progress to its next level. Then the collect button
// reloads the game scene. Everything runs on unscaled time, so it plays even while the game is paused.
class ChestOpeningView final : public View<ChestOpeningView> {
public:
    void Fields(platform::FieldVisitor& f) override;
    // Enough card places for the largest chest of any league.
    void Validate(platform::ContentErrors& errors) const override;

    // The lid and body of a win's chest or a loss's.
    void Init(bool _IsWon);
    // Opens the chest and hands out the cards of these rewards.
    void Play(const std::vector<ChestShardableReward>& _Rewards);
    void OnOpenChestButton();
    void OnCollectButton();

    // Where card i starts, from the chest's centre: the cards spread symmetrically about it.
    static float GetCardStartOffset(int _Index, int _Count, float _XOffset);
    bool IsCollectShown() const;
    platform::Image* GetDarkFilter() const { return m_DarkFilter.get(); }
    platform::RectTransform* GetChestContainer() const { return m_ChestContainer.get(); }
    platform::Image* GetTopChestImage() const { return m_TopChestImage.get(); }
    platform::Vec2 GetChestToPos() const { return m_ChestToPos; }
    platform::RectTransform* GetShardableSlot(size_t _Index) const;

protected:
    void Awake() override;

private:
    struct Card {
        const ChestShardableReward* reward = nullptr;
        platform::Vec3 from{};
        platform::Vec3 to{};
        int index = 0;  // among the chest's cards
    };
    void SetDarkAlpha(float _Alpha);
    platform::Sequence ChestSequence(std::vector<ChestShardableReward> _Rewards);
    platform::Sequence CardSequence(Card _Card);

    // Editor-set.
    platform::Ref<platform::Image> m_DarkFilter;
    platform::Vec2 m_DarkFilterAlphaRange{0.0f, 0.8f};
    float m_DarkFilterAlphaDuration = 0.3f;
    platform::Ref<platform::Node> m_OpenContainer;
    platform::Ref<platform::Node> m_CollectContainer;
    platform::Ref<platform::RectTransform> m_ChestContainer;
    platform::Ref<platform::Image> m_TopChestImage;
    platform::Ref<platform::Image> m_BottomChestImage;
    platform::Vec2 m_ChestFromPos{};
    platform::Vec2 m_ChestToPos{};
    float m_ChestPosDuration = 0.5f;
    float m_ChestPosScaleFactor = 1.0f;
    platform::Curve m_ChestPosCurve = platform::Curve::EaseInOut();
    const platform::Sprite* m_WinTopChestIcon = nullptr;
    const platform::Sprite* m_LoseTopChestIcon = nullptr;
    const platform::Sprite* m_WinBottomChestIcon = nullptr;
    const platform::Sprite* m_LoseBottomChestIcon = nullptr;
    platform::Ref<platform::RectTransform> m_ChestTopPart;
    platform::Vec2 m_ChestTopYRange{};
    float m_ChestTopYDuration = 0.3f;
    platform::Curve m_ChestTopCurve = platform::Curve::EaseInOut();
    const platform::Prefab* m_ShardableRewardUIPrefab = nullptr;
    std::vector<platform::Ref<platform::RectTransform>> m_ShardableSlots;
    float m_ShardableXOffset = 200.0f;
    float m_ShardableDelay = 0.2f;
    float m_ShardableRewardScaleDuration = 0.25f;
    platform::Curve m_ShardableRewardScaleCurve = platform::Curve::EaseInOut();
    float m_ShardableRewardStartDelay = 0.2f;
    float m_ShardableRewardDuration = 0.4f;
    platform::Curve m_ShardableRewardCurve = platform::Curve::EaseInOut();
    // The two buttons (in the open and collect containers).
    platform::Ref<platform::Button> m_OpenButton;
    platform::Ref<platform::Button> m_CollectButton;

    platform::Curve m_LinearCurve = platform::Curve::Linear();
    platform::Subscription m_OpenSubscription;
    platform::Subscription m_CollectSubscription;
};

}  // namespace game
