/*
 * Plays a timed two-card reveal when the match announces its loading, then hands control back to
 * the match. Awake subscribes to the match's event; the handler shows the view and calls Play,
 * which fills both cards at once and starts PlaySequence. That sequence reveals the player's card,
 * then the enemy's, each after a random wait, and runs the end callback after a last pause. Each
 * reveal starts its own SlideSequence, which runs alongside the waits.
 */
#include "ui/LoadingView.h"

#include <algorithm>

#include "core/Match.h"
#include "platform/content/FieldVisitor.h"
#include "platform/math/Random.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/WeaponData.h"
#include "progression/WeaponManager.h"
#include "ui/CloneWidget.h"
#include "ui/LoadingWeaponUI.h"

namespace game {

RR_REGISTER_COMPONENT(LoadingView);

namespace {

void ShowNode(const platform::Ref<platform::Node>& _Node, bool _Active) {
    if (platform::Node* node = _Node.get()) {
        node->SetActive(_Active);
    }
}

// Moves only x: the anchored y is read back and kept, so the slide does not disturb the card's
// vertical place.
void SetX(platform::RectTransform* _Rect, float _X) {
    if (_Rect != nullptr) {
        _Rect->SetAnchoredPosition({_X, _Rect->anchoredPosition().y});
    }
}

float RandomDelay(platform::Random& _Random, platform::Vec2 _Range) {
    return _Random.Range(_Range.x, _Range.y);
}

}  // namespace

void LoadingView::UserContainer::Fields(platform::FieldVisitor& f) {
    f("m_Container", m_Container);
    f("m_InfoContainer", m_InfoContainer);
    f("m_PseudoText", m_PseudoText);
    f("m_LevelText", m_LevelText);
    f("m_WeaponContainer", m_WeaponContainer);
    f("m_WaitingContainer", m_WaitingContainer);
    f("m_XPosRange", m_XPosRange);
    f("m_XPosDuration", m_XPosDuration);
    f("m_XPosCurve", m_XPosCurve);
}

void LoadingView::Fields(platform::FieldVisitor& f) {
    View<LoadingView>::Fields(f);
    f("m_StartDelay", m_StartDelay);
    f("m_HeaderContainer", m_HeaderContainer);
    f.Required<LoadingWeaponUI>("m_LoadingWeaponUIPrefab", m_LoadingWeaponUIPrefab,
                                "the weapon tile template");
    f("m_PlayerContainer", m_PlayerContainer);
    f("m_PlayerDelayRange", m_PlayerDelayRange);
    f("m_EnemyContainer", m_EnemyContainer);
    f("m_EnemyDelayRange", m_EnemyDelayRange);
}

void LoadingView::Awake() {
    View<LoadingView>::Awake();
    // Without a Match at this point nothing is subscribed, and nothing here tries again later.
    if (Match* match = Match::Instance(world())) {
        m_LoadingStartedSubscription = match->onLoadingStarted.Subscribe([this] { OnLoadingStarted(); });
    }
}

void LoadingView::OnLoadingStarted() {
    const Match* match = Match::Instance(world());
    if (match == nullptr) {
        return;
    }
    // Stands in for either deck when there is no weapon manager: the cards still get names and
    // levels, only without tiles.
    static const std::vector<WeaponData*> noDeck;
    const WeaponManager* weapons = WeaponManager::Instance(world());
    Show();
    Play(match->GetPlayerPseudo(), match->GetPlayerLevel(),
         weapons != nullptr ? weapons->GetPlayerDeck() : noDeck, match->GetEnemyPseudo(),
         match->GetEnemyLevel(), weapons != nullptr ? weapons->GetEnemyDeck() : noDeck, [this] {
             // Runs after all the waits, so the match is looked up again here instead of being
             // captured.
             Hide();
             if (Match* current = Match::Instance(world())) {
                 current->OnLoadingEnded();
             }
         });
}

void LoadingView::Play(const std::string& _PlayerPseudo, int _PlayerLevel,
                       const std::vector<WeaponData*>& _PlayerWeapons, const std::string& _EnemyPseudo,
                       int _EnemyLevel, const std::vector<WeaponData*>& _EnemyWeapons,
                       std::function<void()> _EndCallback) {
    ShowNode(m_HeaderContainer, true);
    // The names and weapon lists are read only during this call; just the callback has to outlive
    // it, so it is moved into the sequence.
    Fill(m_PlayerContainer, _PlayerPseudo, _PlayerLevel, _PlayerWeapons);
    Fill(m_EnemyContainer, _EnemyPseudo, _EnemyLevel, _EnemyWeapons);
    StartSequence(PlaySequence(std::move(_EndCallback)));
}

void LoadingView::Fill(UserContainer& _Container, const std::string& _Pseudo, int _Level,
                       const std::vector<WeaponData*>& _Weapons) {
    if (platform::Text* text = _Container.m_PseudoText.get()) {
        text->SetText(_Pseudo);
    }
    if (platform::Text* text = _Container.m_LevelText.get()) {
        text->SetText(std::to_string(_Level + 1));
    }
    // Puts the card in its waiting state; Reveal later flips the same two nodes.
    ShowNode(_Container.m_InfoContainer, false);
    ShowNode(_Container.m_WaitingContainer, true);
    platform::Node* parent = _Container.m_WeaponContainer ? _Container.m_WeaponContainer.get() : node();
    // Both sides' tiles show the player's own level on each weapon.
    for (const WeaponData* weapon : _Weapons) {
        if (weapon == nullptr) {
            continue;
        }
        if (auto* tile = CloneWidget<LoadingWeaponUI>(m_LoadingWeaponUIPrefab, *parent, "LoadingView",
                                                      "m_LoadingWeaponUIPrefab")) {
            tile->Init(weapon->m_Icon, std::to_string(weapon->GetLevel(world()) + 1), weapon->m_DisplayName);
        }
    }
}

void LoadingView::Reveal(UserContainer& _Container) {
    ShowNode(_Container.m_InfoContainer, true);
    ShowNode(_Container.m_WaitingContainer, false);
}

platform::Sequence LoadingView::PlaySequence(std::function<void()> _EndCallback) {
    co_await platform::RealSeconds(RandomDelay(world().random(), m_PlayerDelayRange));
    Reveal(m_PlayerContainer);
    // Started but not awaited, so the enemy's delay counts from the player's reveal and not from
    // the end of the slide.
    StartSequence(SlideSequence(m_PlayerContainer));

    co_await platform::RealSeconds(RandomDelay(world().random(), m_EnemyDelayRange));
    ShowNode(m_HeaderContainer, false);
    Reveal(m_EnemyContainer);
    StartSequence(SlideSequence(m_EnemyContainer));

    co_await platform::RealSeconds(m_StartDelay);
    if (_EndCallback) {
        _EndCallback();
    }
}

// The container is held by reference across frames, so it must outlive the sequence; both callers
// pass members of this view.
platform::Sequence LoadingView::SlideSequence(UserContainer& _Container) {
    const platform::Vec2 range = _Container.m_XPosRange;
    SetX(_Container.m_Container.get(), range.x);
    float t = 0.0f;
    while (t < 1.0f) {
        // A frame of 0.06 s in a 0.3 s slide adds 0.2. A duration of zero or less adds 1, which
        // ends the slide in one step and avoids the division.
        t += _Container.m_XPosDuration > 0.0f ? world().time().unscaledDelta() / _Container.m_XPosDuration
                                              : 1.0f;
        // t can pass 1 on the last step and a curve can overshoot; the clamp keeps x between the
        // two ends. From -400 to 0, an eased value of 0.25 gives -300.
        const float c = std::clamp(_Container.m_XPosCurve.Evaluate(t), 0.0f, 1.0f);
        SetX(_Container.m_Container.get(), range.x + (range.y - range.x) * c);
        co_await platform::NextFrame();
    }
    // Lands exactly on the end position even if the curve does not finish at 1.
    SetX(_Container.m_Container.get(), range.y);
}

}  // namespace game
