#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {
class FieldVisitor;
class Sprite;
}  // namespace platform

namespace game {

// One row of a league leaderboard: a name, "#" and the rank, the score with its icon, on the league's
// colour. The player's own row shows its marker as well.
class LeagueRankingUI final : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;

    // The name is shown as it stands (no markup).
    void Init(std::string _Pseudo, platform::Color _Color);
    void SetPlayer(bool _IsPlayer);
    void SetRanking(int _Ranking);
    void SetScore(int _Score, const platform::Sprite* _ScoreIcon);

    const std::string& GetPseudo() const;
    const std::string& GetRankingText() const;
    const std::string& GetScoreText() const;
    bool IsPlayer() const;

private:
    platform::Ref<platform::Image> m_BackgroundImage;
    platform::Ref<platform::Node> m_PlayerContainer;
    platform::Ref<platform::Text> m_PseudoText;
    platform::Ref<platform::Text> m_RankingText;
    platform::Ref<platform::Image> m_ScoreIcon;
    platform::Ref<platform::Text> m_ScoreText;
};

}  // namespace game
