/*
 * Shows a league's icon and name and hands the player's standing to the leaderboard. Init passes
 * everything on to the widgets and keeps none of it, so a change of league, score or rank needs
 * another call, while a new name alone can go through RefreshPseudo.
 */
#include "ui/PanelUI_League.h"

#include "platform/content/FieldVisitor.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/World.h"
#include "progression/LeagueData.h"

namespace game {

RR_REGISTER_COMPONENT(PanelUI_League);

void PanelUI_League::Fields(platform::FieldVisitor& f) {
    f("m_LeagueIcon", m_LeagueIcon);
    f("m_LeagueName", m_LeagueName);
    f("m_LeagueRankScrolling", m_LeagueRankScrolling);
}

void PanelUI_League::Init(const std::string& _Pseudo, const LeagueData& _LeagueData, int _Score, int _Rank) {
    if (platform::Image* icon = m_LeagueIcon.get()) {
        icon->SetSprite(_LeagueData.m_LeagueIcon);
    }
    if (platform::Text* name = m_LeagueName.get()) {
        name->SetText(_LeagueData.m_LeagueDisplayName);
    }
    if (LeagueRankScrolling* board = m_LeagueRankScrolling.get()) {
        // The maximum score and player count come from the league's data; only the name, score and
        // rank come from the caller.
        board->Init(_Pseudo, _LeagueData.m_LeagueColor, _Rank, 1, _Score, _LeagueData.m_MaxScore,
                    _LeagueData.m_PlayerCount);
    }
}

void PanelUI_League::RefreshPseudo(const std::string& _Pseudo) {
    // Touches only the board, as neither the icon nor the league's name depends on the player's
    // name.
    if (LeagueRankScrolling* board = m_LeagueRankScrolling.get()) {
        board->SetPlayerPseudo(_Pseudo);
    }
}

void PanelUI_League::Update() {
    // A development shortcut (a climb to the top of the board): only while the F1 overlay is up.
    const platform::RenderSystem* render = world().FindExtension<platform::RenderSystem>();
    // A world without a render system counts as having the overlay hidden, so the key is then not
    // even checked.
    const bool developing = render != nullptr && render->debugOverlay().visible();
    if (developing && world().input().GetKeyDown(platform::KeyCode::Space)) {
        if (LeagueRankScrolling* board = m_LeagueRankScrolling.get()) {
            board->Play(10.0f, m_PreviewCurve, nullptr);
        }
    }
}

}  // namespace game
