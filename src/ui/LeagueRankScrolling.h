#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/PseudoPool.h"
#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"
#include "platform/ui/RectTransform.h"
#include "ui/LeagueRankingUI.h"

namespace platform {
class FieldVisitor;
class Prefab;
class Sprite;
}  // namespace platform

namespace game {

// A league leaderboard around the player. Only the player is real: every other row is a made-up
// name whose score follows from its rank. It keeps just enough rows to fill the viewport plus one
// and moves them as the list scrolls (a virtual list); a rank keeps its name while it stays on screen.
// Animated, the board scrolls from the player's old rank to the new one with the player's row in view,
// its rank and score counting along: a fast linear part over most of a long climb, then an eased
// final part over the last m_FinalRankDiff ranks.
//
// The list offset Y puts rank r (from 0) in the middle of the viewport at Y = H/2 - h/2 - h r. It never
// scrolls past either end: near the top or the bottom the player's row moves off the middle instead.
class LeagueRankScrolling final : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;
    // Rows have a height, and the row template carries a row.
    void Validate(platform::ContentErrors& errors) const override;

    // Lays the board out at the start rank (ranks from 1; _MaxRank is the league's last rank).
    void Init(std::string _Pseudo, platform::Color _Color, int _FromRank, int _ToRank, int _FromScore,
              int _ToScore, int _MaxRank);
    // Animates from the start rank to the target rank on unscaled time, then calls _OnEnded.
    void Play(float _Duration, const platform::Curve& _Curve, std::function<void()> _OnEnded);
    // Renames the player's row, if there is one.
    void SetPlayerPseudo(std::string _Pseudo);

    const std::vector<platform::Ref<LeagueRankingUI>>& GetRankingUIs() const { return m_RankingUIs; }
    LeagueRankingUI* GetPlayerRankingUI() const { return m_RankingUIPlayer.get(); }
    bool IsPlaying() const { return m_IsPlaying; }

    // Geometry, in the content's units.
    float RankToY(int _Rank) const;
    int YToRank(float _Y) const;
    // The list offset kept inside both ends, and how far the player's row moves off the middle.
    struct Clamped {
        float y = 0.0f;
        float playerOffset = 0.0f;
    };
    Clamped ClampY(float _Y) const;

private:
    void RefreshContent(float _Y, float _PlayerOffset, int _RankA, int _RankB);
    int ScoreAt(int _Rank, int _RankA, int _RankB) const;
    void SetPlayerScale(float _Scale);
    void ScrollTo(float _FromY, float _ToY, float _Eased);
    platform::Sequence PlaySequence(float _Duration, platform::Curve _Curve, std::function<void()> _OnEnded);

    // Editor-set.
    platform::Ref<platform::RectTransform> m_Container;
    platform::Ref<platform::RectTransform> m_Content;
    PseudoPool m_PseudosPool;
    const platform::Prefab* m_RankingUIPrefab = nullptr;
    float m_ItemHeight = 100.0f;
    int m_FinalRankDiff = 5;

    int m_FromRank = 0;
    int m_ToRank = 0;
    int m_MaxRank = 1;
    float m_MinY = 0.0f;
    int m_FromScore = 0;
    int m_ToScore = 0;
    float m_ContentHeight = 0.0f;
    std::vector<platform::Ref<LeagueRankingUI>> m_RankingUIs;
    std::vector<platform::Ref<platform::RectTransform>> m_RankingUITrs;
    std::map<int, std::string> m_SavedRankings;
    platform::Ref<LeagueRankingUI> m_RankingUIPlayer;
    platform::Ref<platform::RectTransform> m_RankingUIPlayerTr;
    const platform::Sprite* m_LeagueIcon = nullptr;
    platform::Color m_Color = platform::Color::White();
    bool m_IsPlaying = false;
    platform::SequenceHandle m_PlayHandle;
};

}  // namespace game
