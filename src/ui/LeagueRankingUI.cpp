/*
 * Fills one leaderboard row: name, background colour, rank, score and the player's marker.
 * Everything is written straight into the row's widgets and the getters read it back from them, so
 * no second copy can drift. The setters are independent and can be repeated, which lets a
 * scrolling board reuse one row for many ranks. A widget that is not set is skipped.
 */
#include "ui/LeagueRankingUI.h"

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(LeagueRankingUI);

namespace {

const std::string& TextOf(const platform::Ref<platform::Text>& _Text) {
    // Static because a reference is returned: a local string would be gone once the call ends.
    static const std::string none;
    return _Text ? _Text->text() : none;
}

}  // namespace

void LeagueRankingUI::Fields(platform::FieldVisitor& f) {
    f("m_BackgroundImage", m_BackgroundImage);
    f("m_PlayerContainer", m_PlayerContainer);
    f("m_PseudoText", m_PseudoText);
    f("m_RankingText", m_RankingText);
    f("m_ScoreIcon", m_ScoreIcon);
    f("m_ScoreText", m_ScoreText);
}

void LeagueRankingUI::Init(std::string _Pseudo, platform::Color _Color) {
    if (platform::Text* text = m_PseudoText.get()) {
        // Names are typed by the player: markup in them is shown, not obeyed.
        text->SetRichText(false);
        text->SetText(std::move(_Pseudo));
    }
    if (platform::Image* background = m_BackgroundImage.get()) {
        background->SetColor(_Color);
    }
}

void LeagueRankingUI::SetPlayer(bool _IsPlayer) {
    if (platform::Node* container = m_PlayerContainer.get()) {
        container->SetActive(_IsPlayer);
    }
}

void LeagueRankingUI::SetRanking(int _Ranking) {
    if (platform::Text* text = m_RankingText.get()) {
        // Prints the number as given, so it has to count from 1 already: 4 shows as #4.
        text->SetText("#" + std::to_string(_Ranking));
    }
}

void LeagueRankingUI::SetScore(int _Score, const platform::Sprite* _ScoreIcon) {
    if (platform::Text* text = m_ScoreText.get()) {
        text->SetText(std::to_string(_Score));
    }
    if (platform::Image* icon = m_ScoreIcon.get()) {
        // A null icon is passed on too, so a reused row does not keep its former sprite.
        icon->SetSprite(_ScoreIcon);
    }
}

const std::string& LeagueRankingUI::GetPseudo() const {
    return TextOf(m_PseudoText);
}

const std::string& LeagueRankingUI::GetRankingText() const {
    return TextOf(m_RankingText);
}

const std::string& LeagueRankingUI::GetScoreText() const {
    return TextOf(m_ScoreText);
}

bool LeagueRankingUI::IsPlayer() const {
    // The marker's own active flag is the only record of SetPlayer, so a row without that
    // container reports false even after SetPlayer(true).
    return m_PlayerContainer && m_PlayerContainer->activeSelf();
}

}  // namespace game
