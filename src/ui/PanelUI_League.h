#pragma once

#include <string>

#include "platform/math/Curve.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LeagueRankScrolling.h"
#include "ui/PanelUI.h"

namespace platform {
class FieldVisitor;
}  // namespace platform

namespace game {

class LeagueData;

// The menu's league panel: the current league's icon and name over its leaderboard, laid out around the
// player's rank. While the F1 debug overlay is up, Space on a desktop keyboard previews the leaderboard's
// scroll (a development shortcut; a player's Space does nothing).
class PanelUI_League final : public PanelUI {
public:
    void Fields(platform::FieldVisitor& f) override;

    // The league's icon and name, and the leaderboard from the player's rank (counted from 1) and score.
    void Init(const std::string& _Pseudo, const LeagueData& _LeagueData, int _Score, int _Rank);
    void RefreshPseudo(const std::string& _Pseudo);

    LeagueRankScrolling* GetRankScrolling() const { return m_LeagueRankScrolling.get(); }
    const platform::Text* GetLeagueName() const { return m_LeagueName.get(); }

protected:
    void Update() override;

private:
    platform::Curve m_PreviewCurve = platform::Curve::Linear();

    platform::Ref<platform::Image> m_LeagueIcon;
    platform::Ref<platform::Text> m_LeagueName;
    platform::Ref<LeagueRankScrolling> m_LeagueRankScrolling;
};

}  // namespace game
