/*
 * Feeds the match's events into the labels and life icons of both sides. Once the lives are
 * counted, names and levels are copied and CreateLives builds one row of icons per side; a lost
 * life then only switches existing icons through ShowLives. The two icon vectors link these steps,
 * so setting a life count before InitLifeCount has no effect. The life bars follow no match event
 * here: callers drive them through the public Enable and Refresh methods. Unset labels and nodes
 * are skipped by the static helpers.
 */
#include "ui/TruckView.h"

#include <string>

#include "core/Match.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Prefab.h"
#include "platform/math/Rounding.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

RR_REGISTER_COMPONENT(TruckView);

void TruckView::Awake() {
    // Leaves the screen hidden and switched off; it appears when onGameStarted calls Show.
    View<TruckView>::Awake();
    if (Match* match = Match::Instance(world())) {
        m_GameStartedSubscription = match->onGameStarted.Subscribe([this] { Show(); });
        // The round index starts at 0 and the label at 1, so index 0 reads "Round 1".
        m_RoundSetupStartedSubscription = match->onRoundSetupStarted.Subscribe(
            [this](int _RoundIndex) { SetRoundText("Round " + std::to_string(_RoundIndex + 1)); });
        // The flag is ignored: the screen hides whatever its value.
        m_GameFinishedSubscription = match->onGameFinished.Subscribe([this](bool) { Hide(); });
        m_LivesCountedSubscription = match->onLivesCounted.Subscribe([this] { OnLivesCounted(); });
        m_LifeLostSubscription =
            match->onLifeLost.Subscribe([this](bool _IsPlayer) { OnLifeLost(_IsPlayer); });
    }
}

void TruckView::OnLivesCounted() {
    const Match* match = Match::Instance(world());
    if (match == nullptr) {
        return;
    }
    SetPlayerPseudo(match->GetPlayerPseudo());
    // Levels are shown one higher than the match gives them, so 0 reads as 1. The enemy's level
    // follows the same rule.
    SetPlayerLevel(std::to_string(match->GetPlayerLevel() + 1));
    SetEnemyPseudo(match->GetEnemyPseudo());
    SetEnemyLevel(std::to_string(match->GetEnemyLevel() + 1));
    // Both sides start with the same number of lives.
    InitLifeCount(match->GetPlayerLifeCount());
}

// Reads the count from the match instead of subtracting one, so the icons cannot drift from it.
// This relies on the match having lowered its count before it raises the event.
void TruckView::OnLifeLost(bool _IsPlayer) {
    const Match* match = Match::Instance(world());
    if (match == nullptr) {
        return;
    }
    if (_IsPlayer) {
        SetPlayerLifeCount(match->GetPlayerLifeCount());
    } else {
        SetEnemyLifeCount(match->GetEnemyLifeCount());
    }
}

void TruckView::Fields(platform::FieldVisitor& f) {
    View<TruckView>::Fields(f);
    f("m_RoundText", m_RoundText);
    f("m_LifePrefab", m_LifePrefab);
    f("m_PlayerPseudoText", m_PlayerPseudoText);
    f("m_PlayerLevelText", m_PlayerLevelText);
    f("m_PlayerLifeBarContainer", m_PlayerLifeBarContainer);
    f("m_PlayerLifeFillBar", m_PlayerLifeFillBar);
    f("m_PlayerLifeBarText", m_PlayerLifeBarText);
    f("m_PlayerLifeContainer", m_PlayerLifeContainer);
    f("m_EnemyPseudoText", m_EnemyPseudoText);
    f("m_EnemyLevelText", m_EnemyLevelText);
    f("m_EnemyLifeBarContainer", m_EnemyLifeBarContainer);
    f("m_EnemyLifeFillBar", m_EnemyLifeFillBar);
    f("m_EnemyLifeBarText", m_EnemyLifeBarText);
    f("m_EnemyLifeContainer", m_EnemyLifeContainer);
}

void TruckView::SetRoundText(const std::string& _RoundText) {
    SetLabel(m_RoundText, _RoundText);
}

void TruckView::InitLifeCount(int _LifeCount) {
    m_PlayerLives = CreateLives(m_PlayerLifeContainer, _LifeCount);
    m_EnemyLives = CreateLives(m_EnemyLifeContainer, _LifeCount);
}

// Icons are stored in the order they are created, and ShowLives relies on that order. The result
// can be shorter than _LifeCount, because a clone that fails is left out.
std::vector<platform::Ref<platform::Node>> TruckView::CreateLives(
    const platform::Ref<platform::RectTransform>& _Container, int _LifeCount) const {
    std::vector<platform::Ref<platform::Node>> lives;
    // Comes before the reference check, so a count of zero logs no error. It also protects the
    // cast to size_t below, which would turn a negative count into a huge reservation.
    if (_LifeCount <= 0) {
        return lives;
    }
    platform::RectTransform* container = _Container.get();
    // Without a template or a container the row stays empty, and later life counts for that side
    // change nothing.
    if (m_LifePrefab == nullptr || container == nullptr) {
        platform::Log::Error("TruckView: no life icon or life container to show the lives");
        return lives;
    }
    lives.reserve(static_cast<size_t>(_LifeCount));
    for (int i = 0; i < _LifeCount; ++i) {
        if (platform::Node* icon = platform::Instantiate(m_LifePrefab, node()->scene(), container->node())) {
            lives.emplace_back(icon);
        }
    }
    return lives;
}

void TruckView::SetPlayerPseudo(const std::string& _Pseudo) {
    SetLabel(m_PlayerPseudoText, _Pseudo);
}
void TruckView::SetPlayerLevel(const std::string& _Level) {
    SetLabel(m_PlayerLevelText, _Level);
}
void TruckView::SetEnemyPseudo(const std::string& _Pseudo) {
    SetLabel(m_EnemyPseudoText, _Pseudo);
}
void TruckView::SetEnemyLevel(const std::string& _Level) {
    SetLabel(m_EnemyLevelText, _Level);
}

// Icons are switched off rather than destroyed, so a higher count can bring them back, up to the
// number first created.
void TruckView::SetPlayerLifeCount(int _LifeCount) {
    ShowLives(m_PlayerLives, _LifeCount);
}
void TruckView::SetEnemyLifeCount(int _LifeCount) {
    ShowLives(m_EnemyLives, _LifeCount);
}

// With three icons and a count of 2, icons 0 and 1 are on and icon 2 is off. A count above the
// row's size turns all of them on; zero or less turns all of them off.
void TruckView::ShowLives(const std::vector<platform::Ref<platform::Node>>& _Lives, int _LifeCount) {
    for (size_t i = 0; i < _Lives.size(); ++i) {
        // The index is cast to int to keep the comparison signed. Converted to an unsigned type, a
        // count of -1 would become huge and show every icon.
        EnableNode(_Lives[i], static_cast<int>(i) < _LifeCount);
    }
}

// Switches the container only. RefreshPlayerLife writes the fill and the number whether or not the
// bar is showing, so the values can be set before it is enabled.
void TruckView::EnablePlayerLifeBar(bool _Enable) {
    EnableNode(m_PlayerLifeBarContainer, _Enable);
}
void TruckView::EnableEnemyLifeBar(bool _Enable) {
    EnableNode(m_EnemyLifeBarContainer, _Enable);
}

void TruckView::RefreshPlayerLife(float _Life, float _TotalLife) {
    RefreshLife(m_PlayerLifeFillBar, m_PlayerLifeBarText, _Life, _TotalLife);
}

void TruckView::RefreshEnemyLife(float _Life, float _TotalLife) {
    RefreshLife(m_EnemyLifeFillBar, m_EnemyLifeBarText, _Life, _TotalLife);
}

// The bar and the number are written independently, so either reference may be unset. A life of
// 62.5 out of 250 gives a fill of 0.25 and the number 62, since the half rounds to the even
// neighbour.
void TruckView::RefreshLife(const platform::Ref<platform::Image>& _FillBar,
                            const platform::Ref<platform::Text>& _Text, float _Life, float _TotalLife) {
    if (platform::Image* bar = _FillBar.get()) {
        // A truck with no full life yet (before its first fight) shows an empty bar, not a broken one.
        bar->SetFillAmount(_TotalLife > 0.0f ? _Life / _TotalLife : 0.0f);
    }
    // Only the number is rounded: a life of 0.4 reads 0 while the fill is still above zero.
    SetLabel(_Text, std::to_string(platform::RoundHalfEven(_Life)));
}

void TruckView::SetLabel(const platform::Ref<platform::Text>& _Label, const std::string& _Text) {
    if (platform::Text* label = _Label.get()) {
        label->SetText(_Text);
    }
}

void TruckView::EnableNode(const platform::Ref<platform::Node>& _Node, bool _Enable) {
    if (platform::Node* node = _Node.get()) {
        node->SetActive(_Enable);
    }
}

}  // namespace game
