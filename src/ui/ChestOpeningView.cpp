/*
 * Plays the opening of the end-of-match chest and forwards its two button taps to Match. Init
 * picks the chest sprites, and Play starts two sequences side by side: the darkening of the screen
 * and ChestSequence, which moves the chest, lifts the lid and then launches one CardSequence per
 * reward. Cards overlap in time, but the last one is awaited, and only then does the collect
 * button's container appear. The animation callbacks hold refs and look their object up again on
 * each call, because it may be gone by then.
 */
#include "ui/ChestOpeningView.h"

#include <algorithm>
#include <cmath>

#include "core/CurveSequence.h"
#include "core/Match.h"
#include "effects/SoundManager.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/World.h"
#include "progression/ChestShardableReward.h"
#include "progression/LeagueData.h"
#include "ui/ShardableRewardUI.h"

namespace game {

RR_REGISTER_COMPONENT(ChestOpeningView);

namespace {

void SetNodeActive(const platform::Ref<platform::Node>& _Node, bool _Active) {
    if (platform::Node* node = _Node.get()) {
        node->SetActive(_Active);
    }
}

}  // namespace

void ChestOpeningView::Fields(platform::FieldVisitor& f) {
    View<ChestOpeningView>::Fields(f);
    f("m_DarkFilter", m_DarkFilter);
    f("m_DarkFilterAlphaRange", m_DarkFilterAlphaRange);
    f("m_DarkFilterAlphaDuration", m_DarkFilterAlphaDuration);
    f("m_OpenContainer", m_OpenContainer);
    f("m_CollectContainer", m_CollectContainer);
    f("m_ChestContainer", m_ChestContainer);
    f("m_TopChestImage", m_TopChestImage);
    f("m_BottomChestImage", m_BottomChestImage);
    f("m_ChestFromPos", m_ChestFromPos);
    f("m_ChestToPos", m_ChestToPos);
    f("m_ChestPosDuration", m_ChestPosDuration);
    f("m_ChestPosScaleFactor", m_ChestPosScaleFactor);
    f("m_ChestPosCurve", m_ChestPosCurve);
    f("m_WinTopChestIcon", m_WinTopChestIcon);
    f("m_LoseTopChestIcon", m_LoseTopChestIcon);
    f("m_WinBottomChestIcon", m_WinBottomChestIcon);
    f("m_LoseBottomChestIcon", m_LoseBottomChestIcon);
    f("m_ChestTopPart", m_ChestTopPart);
    f("m_ChestTopYRange", m_ChestTopYRange);
    f("m_ChestTopYDuration", m_ChestTopYDuration);
    f("m_ChestTopCurve", m_ChestTopCurve);
    f.Required<ShardableRewardUI>("m_ShardableRewardUIPrefab", m_ShardableRewardUIPrefab,
                                  "the card template");
    f("m_ShardableSlots", m_ShardableSlots);
    f("m_ShardableXOffset", m_ShardableXOffset);
    f("m_ShardableDelay", m_ShardableDelay);
    f("m_ShardableRewardScaleDuration", m_ShardableRewardScaleDuration);
    f("m_ShardableRewardScaleCurve", m_ShardableRewardScaleCurve);
    f("m_ShardableRewardStartDelay", m_ShardableRewardStartDelay);
    f("m_ShardableRewardDuration", m_ShardableRewardDuration);
    f("m_ShardableRewardCurve", m_ShardableRewardCurve);
    f.Required("m_OpenButton", m_OpenButton, "the open button");
    f.Required("m_CollectButton", m_CollectButton, "the collect button");
}

void ChestOpeningView::Validate(platform::ContentErrors& errors) const {
    // Every card of the largest chest needs a place to fly to.
    int most = 0;
    // Finds the league with the highest single card count, taking the larger of its win and loss
    // counts. Leagues with counts of 3 and 1, and of 5 and 2, call for 5 slots. On a tie the first
    // league loaded is the one named in the error. With no leagues, or with counts of zero,
    // largest stays null and nothing is reported.
    const LeagueData* largest = nullptr;
    for (const LeagueData* league : world().resources().LoadAll<LeagueData>("Leagues")) {
        const int cards = std::max(league->m_WinWeaponCount, league->m_LoseWeaponCount);
        if (cards > most) {
            most = cards;
            largest = league;
        }
    }
    if (largest != nullptr && static_cast<int>(m_ShardableSlots.size()) < most) {
        errors.Add("m_ShardableSlots", "has " + std::to_string(m_ShardableSlots.size()) +
                                           " places, but the chest of " +
                                           world().resources().DisplayPath(largest->path() + ".json") +
                                           " rewards " + std::to_string(most) + " weapons");
    }
}

void ChestOpeningView::Awake() {
    View<ChestOpeningView>::Awake();
    // The filter starts fully transparent whatever the start of m_DarkFilterAlphaRange is; that
    // range applies from Play onwards. The open container is not touched here, so its saved state
    // decides whether the player sees the open button.
    SetDarkAlpha(0.0f);
    SetNodeActive(m_CollectContainer, false);
    if (platform::Button* button = m_OpenButton.get()) {
        m_OpenSubscription = button->onClick.Subscribe([this] { OnOpenChestButton(); });
    }
    if (platform::Button* button = m_CollectButton.get()) {
        m_CollectSubscription = button->onClick.Subscribe([this] { OnCollectButton(); });
    }
}

// Sets the sprites only. Opening the chest is left to Play, so the closed chest can be shown for
// as long as needed in between.
void ChestOpeningView::Init(bool _IsWon) {
    if (platform::Image* top = m_TopChestImage.get()) {
        top->SetSprite(_IsWon ? m_WinTopChestIcon : m_LoseTopChestIcon);
    }
    if (platform::Image* bottom = m_BottomChestImage.get()) {
        bottom->SetSprite(_IsWon ? m_WinBottomChestIcon : m_LoseBottomChestIcon);
    }
}

void ChestOpeningView::SetDarkAlpha(float _Alpha) {
    if (platform::Image* filter = m_DarkFilter.get()) {
        // Reads the current colour first so that only the alpha changes and the tint set in the
        // scene is kept.
        platform::Color color = filter->color();
        color.a = _Alpha;
        filter->SetColor(color);
    }
}

bool ChestOpeningView::IsCollectShown() const {
    return m_CollectContainer && m_CollectContainer->activeSelf();
}

// Null means either an index past the end of the list or an entry that is not set; ChestSequence
// treats both the same way.
platform::RectTransform* ChestOpeningView::GetShardableSlot(size_t _Index) const {
    return _Index < m_ShardableSlots.size() ? m_ShardableSlots[_Index].get() : nullptr;
}

float ChestOpeningView::GetCardStartOffset(int _Index, int _Count, float _XOffset) {
    // The integer division gives the number of whole steps left of centre, and an even count is
    // shifted by half a step since no card sits in the middle. With an offset of 200, three cards
    // start at -200, 0 and 200; four start at -400 + 100 = -300, then -100, 100 and 300.
    float start = -static_cast<float>(_Count / 2) * _XOffset;
    if (_Count % 2 == 0) {
        start += _XOffset / 2.0f;
    }
    return start + static_cast<float>(_Index) * _XOffset;
}

void ChestOpeningView::OnOpenChestButton() {
    // Once: the button goes with its container.
    if (m_OpenContainer && !m_OpenContainer->activeSelf()) {
        return;
    }
    // The container's active flag doubles as the record that the chest was opened, so showing the
    // container again would allow another opening. It is cleared before Match is called, which
    // makes a repeated call during that work return early. The animation does not start here but
    // when Play receives the rewards.
    SetNodeActive(m_OpenContainer, false);
    if (Match* match = Match::Instance(world())) {
        match->OnOpenChestButton();
    }
}

void ChestOpeningView::OnCollectButton() {
    if (Match* match = Match::Instance(world())) {
        match->OnChestCollectButton();
    }
}

void ChestOpeningView::Play(const std::vector<ChestShardableReward>& _Rewards) {
    // x is the starting alpha and y the final one: with the default 0 to 0.8, halfway through the
    // fade gives 0.4. The closing callback sets y exactly, whatever value the last animated step
    // had.
    const platform::Vec2 alpha = m_DarkFilterAlphaRange;
    StartSequence(CurveSequence::PlayRealtime(
        world().time(), m_DarkFilterAlphaDuration, m_LinearCurve,
        [this, alpha](float _T) { SetDarkAlpha(alpha.x + (alpha.y - alpha.x) * _T); },
        [this, alpha] { SetDarkAlpha(alpha.y); }));
    // ChestSequence takes the rewards by value, because a coroutine outlives this call and a
    // reference could point to a vector the caller has already destroyed.
    StartSequence(ChestSequence(_Rewards));
}

// Each eased step is held in a named sequence before it is awaited: GCC 12 destroys the lambda
// temporaries of a `co_await f(lambda...)` expression twice.
platform::Sequence ChestOpeningView::ChestSequence(std::vector<ChestShardableReward> _Rewards) {
    platform::RectTransform* chest = m_ChestContainer.get();
    // The chest moves up and grows.
    if (chest != nullptr) {
        // Puts the chest back at its starting place and size before the first eased step, so the
        // move does not begin from wherever the scene left it.
        chest->SetAnchoredPosition(m_ChestFromPos);
        chest->node()->SetLocalScale(platform::Vec3{1.0f, 1.0f, 1.0f});
    }
    const platform::Ref<platform::RectTransform> chestRef = chest;
    const auto place = [this, chestRef](float _C) {
        if (platform::RectTransform* c = chestRef.get()) {
            c->SetAnchoredPosition(m_ChestFromPos + (m_ChestToPos - m_ChestFromPos) * _C);
            // Blends from 1 to the configured factor: a factor of 1.5 gives 1.25 at the halfway
            // value. The default factor of 1 moves the chest without growing it.
            const float scale = 1.0f + _C * (m_ChestPosScaleFactor - 1.0f);
            c->node()->SetLocalScale(platform::Vec3{scale, scale, scale});
        }
    };
    PlaySound(world(), SoundEvent::ChestShake);
    platform::Sequence step1 = CurveSequence::PlayRealtime(world().time(), m_ChestPosDuration,
                                                           m_ChestPosCurve, place, [place] { place(1.0f); });
    // Waiting here keeps the lid shut until the chest has arrived; the opening sound follows for
    // the same reason.
    co_await step1;

    // The lid lifts.
    const platform::Ref<platform::RectTransform> lidRef = m_ChestTopPart;
    const auto lift = [this, lidRef](float _C) {
        if (platform::RectTransform* lid = lidRef.get()) {
            // Only y is animated. x is read afresh on each step and kept, and z is set to 0.
            const platform::Vec3 p = lid->node()->localPosition();
            const float y = m_ChestTopYRange.x + (m_ChestTopYRange.y - m_ChestTopYRange.x) * _C;
            lid->node()->SetLocalPosition(platform::Vec3{p.x, y, 0.0f});
        }
    };
    PlaySound(world(), SoundEvent::ChestOpen);
    platform::Sequence step2 = CurveSequence::PlayRealtime(world().time(), m_ChestTopYDuration,
                                                           m_ChestTopCurve, lift, [lift] { lift(1.0f); });
    co_await step2;

    // One card per reward, spread about the chest, each flying to its place.
    const int count = static_cast<int>(_Rewards.size());
    // Read after the move has finished, so the cards come out of the chest at its raised position
    // rather than at m_ChestFromPos.
    const platform::Vec3 chestPos = chest != nullptr ? chest->node()->localPosition() : platform::Vec3{};
    for (int i = 0; i < count; ++i) {
        Card card;
        // Points into _Rewards, which lives in this coroutine's frame. The vector must not grow or
        // shrink during the loop, as that could leave cards already launched with a dangling
        // pointer.
        card.reward = &_Rewards[static_cast<size_t>(i)];
        card.index = i;
        card.from = chestPos + platform::Vec3{GetCardStartOffset(i, count, m_ShardableXOffset), 0.0f, 0.0f};
        if (platform::RectTransform* slot = GetShardableSlot(static_cast<size_t>(i))) {
            // Cards are children of the view's node, so the slot's world position is converted
            // into that node's local space. This lets the slots sit anywhere in the hierarchy.
            card.to = node()->InverseTransformPoint(slot->node()->position());
        } else {
            // Without a slot the card still appears and simply stays where it popped out.
            card.to = card.from;
        }
        // All cards but the last run on their own, started one delay apart; the last is awaited.
        // With the default times a card takes about 0.25 + 0.2 + 0.4 = 0.85 seconds and the next
        // starts 0.2 seconds after it, so earlier cards have landed by the time the last one does.
        if (i + 1 < count) {
            StartSequence(CardSequence(card));
            co_await platform::RealSeconds(m_ShardableDelay);
        } else {
            platform::Sequence last = CardSequence(card);
            co_await last;
        }
    }
    // Reached also when there are no rewards or the last card could not be created, so the player
    // can always go on to collect.
    SetNodeActive(m_CollectContainer, true);
}

// Creates one card, scales it up at its start point, holds it for a moment and then flies it to
// its place. If the template cannot be instantiated the sequence ends at once, without sound. The
// pitch factor runs from 1 for card 0 to 2^(6/6) = 2, one octave up, for card 6, and later cards
// stay at that pitch.
platform::Sequence ChestOpeningView::CardSequence(Card _Card) {
    platform::Node* root = platform::Instantiate(m_ShardableRewardUIPrefab, node()->scene(), node());
    if (root == nullptr) {
        co_return;
    }
    const platform::Ref<platform::Node> cardRef = root;
    if (ShardableRewardUI* ui = root->GetComponent<ShardableRewardUI>()) {
        // The reward pointer is read here, before the first wait, and not again afterwards; later
        // steps use only values copied from the card.
        ui->Init(_Card.reward->m_ShardableData, _Card.reward->m_Amount);
    }
    root->SetLocalPosition(_Card.from);
    const auto scale = [cardRef](float _C) {
        if (platform::Node* c = cardRef.get()) {
            // Runs from 0.01 to 1, so the card starts tiny but not at zero scale.
            const float s = 0.01f + 0.99f * _C;
            c->SetLocalScale(platform::Vec3{s, s, s});
        }
    };
    // Applied at once, before the eased sequence takes over, so the card is not seen at its full
    // template size first.
    scale(0.0f);
    // each card a whole tone above the one before
    PlaySound(world(), SoundEvent::RewardCard,
              std::pow(2.0f, static_cast<float>(std::min(_Card.index, 6)) / 6.0f));
    platform::Sequence step3 =
        CurveSequence::PlayRealtime(world().time(), m_ShardableRewardScaleDuration,
                                    m_ShardableRewardScaleCurve, scale, [scale] { scale(1.0f); });
    co_await step3;
    // A pause at full size, so the player can read the card before it moves. Like the other waits
    // here it runs on real time and goes on while the game is paused.
    co_await platform::RealSeconds(m_ShardableRewardStartDelay);
    const platform::Vec3 from = _Card.from;
    const platform::Vec3 to = _Card.to;
    const auto fly = [cardRef, from, to](float _C) {
        if (platform::Node* c = cardRef.get()) {
            c->SetLocalPosition(platform::Lerp(from, to, _C));
        }
    };
    platform::Sequence step4 = CurveSequence::PlayRealtime(world().time(), m_ShardableRewardDuration,
                                                           m_ShardableRewardCurve, fly, [fly] { fly(1.0f); });
    // ChestSequence awaits this sequence for the last card, so its end is what brings up the
    // collect button.
    co_await step4;
}

}  // namespace game
