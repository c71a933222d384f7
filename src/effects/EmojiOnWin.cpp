/*
 * Listens to two events of the scene's Match and turns them into the show and clearing of a
 * fight's result. Awake hides the banner group and subscribes; a collapse clones a face under each
 * spot, picks the banner and starts the fade; the next round's setup stops the fade and hides the
 * group. The group node's active state is what these steps share, so a banner chosen earlier stays
 * unseen until the fade switches the group on.
 */
#include "effects/EmojiOnWin.h"

#include <algorithm>

#include "core/Match.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Instantiate.h"
#include "platform/math/Quat.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

RR_REGISTER_COMPONENT(EmojiOnWin);

void EmojiOnWin::Fields(platform::FieldVisitor& f) {
    f("m_WinEmoji", m_WinEmoji);
    f("m_LoseEmoji", m_LoseEmoji);
    f("m_PlayerSpot", m_PlayerSpot);
    f("m_EnemySpot", m_EnemySpot);
    f("m_CanvasGroup", m_CanvasGroup);
    f("m_CanvasWin", m_CanvasWin);
    f("m_CanvasLose", m_CanvasLose);
}

void EmojiOnWin::Validate(platform::ContentErrors& errors) const {
    auto require = [&](bool _Present, const char* _Field, const char* _What) {
        if (!_Present) {
            errors.Add(platform::ContentErrors::Where(*this, _Field), _What);
        }
    };
    require(m_WinEmoji != nullptr, "m_WinEmoji", "must name the winner's face template");
    require(m_LoseEmoji != nullptr, "m_LoseEmoji", "must name the loser's face template");
    require(static_cast<bool>(m_PlayerSpot), "m_PlayerSpot", "must name the node over the player's truck");
    require(static_cast<bool>(m_EnemySpot), "m_EnemySpot", "must name the node over the enemy's truck");
    require(static_cast<bool>(m_CanvasGroup), "m_CanvasGroup", "must name the banner's group");
    require(static_cast<bool>(m_CanvasWin), "m_CanvasWin", "must name the banner shown after a win");
    require(static_cast<bool>(m_CanvasLose), "m_CanvasLose", "must name the banner shown after a loss");
}

void EmojiOnWin::Awake() {
    if (platform::CanvasGroup* group = m_CanvasGroup.get()) {
        group->node()->SetActive(false);
    }
    if (Match* match = Match::Instance(world())) {
        // Only the last argument of the event, whether the player won, matters here.
        m_RoundFightCollapseSubscription = match->onRoundFightCollapse.Subscribe(
            [this](int, bool, bool _HasPlayerWon) { OnRoundFightCollapse(_HasPlayerWon); });
        m_RoundSetupStartedSubscription =
            match->onRoundSetupStarted.Subscribe([this](int) { OnRoundSetupStarted(); });
    }
}

void EmojiOnWin::OnDestroy() {
    if (Match::Instance(world()) != nullptr) {
        m_RoundFightCollapseSubscription.Reset();
        m_RoundSetupStartedSubscription.Reset();
    }
}

void EmojiOnWin::OnRoundFightCollapse(bool _HasPlayerWon) {
    // Each template serves both outcomes: after a loss the player's spot gets m_LoseEmoji and the
    // enemy's gets m_WinEmoji.
    CloneUnder(_HasPlayerWon ? m_WinEmoji : m_LoseEmoji, m_PlayerSpot);
    CloneUnder(_HasPlayerWon ? m_LoseEmoji : m_WinEmoji, m_EnemySpot);
    // Both banners are set each time, because the one shown after an earlier round may still be
    // active inside the group.
    if (platform::Node* win = m_CanvasWin.get()) {
        win->SetActive(_HasPlayerWon);
    }
    if (platform::Node* lose = m_CanvasLose.get()) {
        lose->SetActive(!_HasPlayerWon);
    }
    if (m_CanvasGroup) {
        StartSequence(FadeIn());
    }
}

void EmojiOnWin::CloneUnder(const platform::Prefab* _Template, const platform::Ref<platform::Node>& _Spot) {
    platform::Node* spot = _Spot.get();
    // A missing template or a destroyed spot skips that one face; the other face and the banner
    // still appear.
    if (_Template == nullptr || spot == nullptr) {
        return;
    }
    if (platform::Node* clone = platform::Instantiate(_Template, node()->scene(), spot)) {
        // Zeroing the local position and turn puts the clone exactly on its spot, whatever
        // placement the template was saved with.
        clone->SetLocalPosition({0.0f, 0.0f, 0.0f});
        clone->SetLocalRotation(platform::Quat::Identity());
    }
}

platform::Sequence EmojiOnWin::FadeIn() {
    // The group is used here without a check, so this may be started only while m_CanvasGroup is
    // set, as OnRoundFightCollapse makes sure.
    platform::CanvasGroup* group = m_CanvasGroup.get();
    // Alpha goes to 0 before the node is switched on, so the banner cannot flash at the alpha left
    // by an earlier fade.
    group->SetAlpha(0.0f);
    group->node()->SetActive(true);
    float t = 0.0f;
    while (true) {
        t += c_FadeInSpeed * world().time().unscaledDelta();
        // The group is looked up again each frame, since it may be destroyed while the sequence
        // waits and the pointer taken above would then dangle.
        if (platform::CanvasGroup* live = m_CanvasGroup.get()) {
            live->SetAlpha(std::clamp(t, 0.0f, 1.0f));
        }
        co_await platform::NextFrame();
        // t may pass 1, as from 0.95 to 1.05, and the clamp holds alpha at 1.
        if (t >= 1.0f) {
            co_return;
        }
    }
}

void EmojiOnWin::OnRoundSetupStarted() {
    // The result belongs to the fight just ended: the next round's setup starts without it.
    StopAllSequences();
    if (platform::CanvasGroup* group = m_CanvasGroup.get()) {
        group->node()->SetActive(false);
    }
}

}  // namespace game
