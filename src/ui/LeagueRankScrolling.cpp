/*
 * Lays out and animates a leaderboard from a small pool of rows. Init rebuilds the pool and stores
 * the ranks, counted from 0 here, and the scores; it must run before Play, whose coroutine reads
 * them. Each animation step goes through ScrollTo, which interpolates the list offset, has ClampY
 * split it into a list offset and a player offset, and passes both to RefreshContent. That method
 * derives the rows' ranks, scores and positions from the offsets alone, so no row state has to be
 * carried from one step to the next.
 */
#include "ui/LeagueRankScrolling.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Prefab.h"
#include "platform/math/Random.h"
#include "platform/math/Rounding.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "shop/CurrencyManager.h"

namespace game {

RR_REGISTER_COMPONENT(LeagueRankScrolling);

void LeagueRankScrolling::Fields(platform::FieldVisitor& f) {
    f("m_Container", m_Container);
    f("m_Content", m_Content);
    f("m_PseudosPool", m_PseudosPool);
    f.Required<LeagueRankingUI>("m_RankingUIPrefab", m_RankingUIPrefab, "the row template");
    f("m_ItemHeight", m_ItemHeight);
    f("m_FinalRankDiff", m_FinalRankDiff);
}

void LeagueRankScrolling::Validate(platform::ContentErrors& errors) const {
    if (!(m_ItemHeight > 0.0f)) {
        errors.Add("m_ItemHeight", "must be positive");
    }
    if (m_FinalRankDiff < 0) {
        errors.Add("m_FinalRankDiff", "must not be negative");
    }
}

// With a 500 high viewport and 100 high rows, rank 2 gives 0 and rank 10 gives -800. YToRank is
// not the inverse: for -800 it returns 8, the rank at the viewport's top edge.
float LeagueRankScrolling::RankToY(int _Rank) const {
    return m_ContentHeight / 2.0f - m_ItemHeight / 2.0f - m_ItemHeight * static_cast<float>(_Rank);
}

int LeagueRankScrolling::YToRank(float _Y) const {
    return static_cast<int>(std::floor(-_Y / m_ItemHeight));
}

// The sum of the two results stays the offset asked for. With 500, 100 and 20 ranks, m_MinY is
// -1500; the last rank (19) asks for -1700 and gets y = -1500 with a player offset of -200, so the
// player's row sits two rows below the middle.
LeagueRankScrolling::Clamped LeagueRankScrolling::ClampY(float _Y) const {
    Clamped c{_Y, 0.0f};
    if (c.y > 0.0f) {
        // Just below 0 rather than 0: the first rank then sits wholly inside the top of the viewport.
        c.playerOffset = c.y;
        c.y = -std::numeric_limits<float>::denorm_min();
    }
    // This test comes last, so the bottom end wins when the league is shorter than the viewport.
    // Three ranks of 100 in 500 give m_MinY = 200: the list rests on the bottom edge and the
    // pooled rows above rank 0 are hidden.
    if (c.y < m_MinY) {
        c.playerOffset -= m_MinY - c.y;
        c.y = m_MinY;
    }
    return c;
}

void LeagueRankScrolling::Init(std::string _Pseudo, platform::Color _Color, int _FromRank, int _ToRank,
                               int _FromScore, int _ToScore, int _MaxRank) {
    // A running animation is stopped before its rows are destroyed. It then never reaches its own
    // last lines, so the flag has to be reset here.
    StopSequence(m_PlayHandle);
    m_IsPlaying = false;
    m_Color = _Color;
    if (LeagueRankingUI* player = m_RankingUIPlayer.get()) {
        platform::Destroy(player->node());
    }
    m_RankingUIPlayer = nullptr;
    m_RankingUIPlayerTr = nullptr;
    for (const platform::Ref<LeagueRankingUI>& row : m_RankingUIs) {
        if (row) {
            platform::Destroy(row->node());
        }
    }
    m_RankingUIs.clear();
    m_RankingUITrs.clear();

    const CurrencyManager* currencies = CurrencyManager::Instance(world());
    m_LeagueIcon =
        currencies != nullptr ? currencies->GetCurrencyIcon(GameCurrencyType::LeaguePoint) : nullptr;
    m_FromRank = _FromRank - 1;
    m_ToRank = _ToRank - 1;
    m_FromScore = _FromScore;
    m_ToScore = _ToScore;
    m_MaxRank = std::max(1, _MaxRank);
    m_SavedRankings.clear();
    m_ContentHeight = m_Content ? m_Content->size().y : 0.0f;
    // Leaves before the divisions by the row height; the board then has no rows.
    if (!(m_ItemHeight > 0.0f)) {
        return;
    }

    platform::Node* content = m_Content ? m_Content->node() : node();
    // The extra row covers the one cut at both edges while scrolling: a height of 500 with rows of
    // 100 shows five whole rows at rest but parts of six in between.
    const int count = static_cast<int>(std::ceil(m_ContentHeight / m_ItemHeight)) + 1;
    for (int i = 0; i < count; ++i) {
        platform::Node* row = platform::Instantiate(m_RankingUIPrefab, node()->scene(), content);
        if (row == nullptr) {
            break;
        }
        m_RankingUIs.emplace_back(row->GetComponent<LeagueRankingUI>());
        m_RankingUITrs.emplace_back(row->GetComponent<platform::RectTransform>());
    }

    if (platform::Node* row = platform::Instantiate(m_RankingUIPrefab, node()->scene(),
                                                    m_Container ? m_Container->node() : node())) {
        m_RankingUIPlayer = row->GetComponent<LeagueRankingUI>();
        m_RankingUIPlayerTr = row->GetComponent<platform::RectTransform>();
        if (LeagueRankingUI* player = m_RankingUIPlayer.get()) {
            player->Init(std::move(_Pseudo), m_Color);
            player->SetPlayer(true);
            player->SetScore(_FromScore, m_LeagueIcon);
        }
    }

    m_MinY = m_ContentHeight - m_ItemHeight * static_cast<float>(m_MaxRank);
    const Clamped c = ClampY(RankToY(m_FromRank));
    RefreshContent(c.y, c.playerOffset, m_FromRank, m_ToRank);
}

// Interpolates between the two ends of the animation; the order of _RankA and _RankB does not
// matter. With ranks 4 and 8 and scores 100 and 180, rank 4 gets 180, rank 6 gets 140, rank 8 gets
// 100, and rank 2 is held at 180.
int LeagueRankScrolling::ScoreAt(int _Rank, int _RankA, int _RankB) const {
    const int lo = std::min(_RankA, _RankB);
    const int m = std::abs(_RankA - _RankB);
    // The span of two scores may pass an int (a stored score is any int): it is taken in 64 bits.
    const long long sLo = std::min(m_FromScore, m_ToScore);
    const long long sSpan = std::llabs(static_cast<long long>(m_ToScore) - m_FromScore);
    if (m == 0) {
        return static_cast<int>(_Rank < lo ? sLo + sSpan : sLo);
    }
    // The better rank gets the higher score; ranks beyond the pair keep the end values.
    const float share = std::clamp(1.0f - static_cast<float>(_Rank - lo) / static_cast<float>(m), 0.0f, 1.0f);
    return platform::RoundHalfEven(static_cast<float>(sLo) + static_cast<float>(sSpan) * share);
}

void LeagueRankScrolling::RefreshContent(float _Y, float _PlayerOffset, int _RankA, int _RankB) {
    const float h = m_ItemHeight;
    const float halfH = m_ContentHeight / 2.0f;
    // How far the first pooled row reaches above the viewport's top edge, 0 < f <= h. Taken from -Y so
    // that a list offset on an exact multiple of the row height (a rank at rest in the middle) gives
    // f = h, not 0: with 0 every row would sit one row too high.
    const float below = -_Y - h * std::floor(-_Y / h);
    // At _Y = -830 with rows of 100 and a height of 500, below is 30 and f is 70: row 0 is rank 8,
    // centred at 230, so its top 30 units are cut off by the edge at 250.
    const float f = h - below;
    const int first = YToRank(_Y);

    // _Y + _PlayerOffset is the offset before clamping, so the rank stays right near both ends.
    // For -800 and a height of 500 this is floor(10.5) + 1 = 11, as shown to the player.
    const int playerRank = YToRank(_Y + _PlayerOffset - halfH) + 1;
    if (LeagueRankingUI* player = m_RankingUIPlayer.get()) {
        player->SetRanking(playerRank);
        player->SetScore(ScoreAt(playerRank - 1, _RankA, _RankB), m_LeagueIcon);
    }
    if (platform::RectTransform* tr = m_RankingUIPlayerTr.get()) {
        tr->node()->SetLocalPosition(platform::Vec3{0.0f, _PlayerOffset, 0.0f});
    }

    // Names are stored by rank and not by pooled row, because a row stands for another rank once
    // the list has moved by a row.
    std::map<int, std::string> shown;
    for (size_t i = 0; i < m_RankingUIs.size(); ++i) {
        LeagueRankingUI* row = m_RankingUIs[i].get();
        if (row == nullptr) {
            continue;
        }
        const int k = first + static_cast<int>(i);
        // The player stands in for the two ranks of the animation; there is nothing past either end.
        const bool visible = k != _RankA && k != _RankB && k >= 0 && k < m_MaxRank;
        row->node()->SetActive(visible);
        if (visible) {
            const auto saved = m_SavedRankings.find(k);
            std::string name = saved != m_SavedRankings.end()
                                   ? saved->second
                                   : m_PseudosPool.GetRandomString(1, 10, world().random());
            row->Init(name, m_Color);
            row->SetPlayer(false);
            row->SetRanking(k + 1);
            shown.emplace(k, std::move(name));
        }
        row->SetScore(ScoreAt(k, _RankA, _RankB), m_LeagueIcon);
        row->node()->SetLocalPosition(
            platform::Vec3{0.0f, halfH + h / 2.0f - f - static_cast<float>(i) * h, 0.0f});
    }
    // A rank keeps its name only while it stays on screen.
    m_SavedRankings = std::move(shown);
}

void LeagueRankScrolling::SetPlayerPseudo(std::string _Pseudo) {
    if (LeagueRankingUI* player = m_RankingUIPlayer.get()) {
        player->Init(std::move(_Pseudo), m_Color);
    }
}

void LeagueRankScrolling::Play(float _Duration, const platform::Curve& _Curve,
                               std::function<void()> _OnEnded) {
    StopSequence(m_PlayHandle);
    m_PlayHandle = StartSequence(PlaySequence(_Duration, _Curve, std::move(_OnEnded)));
}

void LeagueRankScrolling::SetPlayerScale(float _Scale) {
    if (platform::RectTransform* tr = m_RankingUIPlayerTr.get()) {
        tr->node()->SetLocalScale(platform::Vec3{_Scale, _Scale, _Scale});
    }
}

// Interpolates the unclamped offsets and clamps the result, so the player's row leaves the middle
// smoothly when the list reaches an end.
void LeagueRankScrolling::ScrollTo(float _FromY, float _ToY, float _Eased) {
    const Clamped c = ClampY(_FromY + (_ToY - _FromY) * _Eased);
    RefreshContent(c.y, c.playerOffset, m_FromRank, m_ToRank);
}

// The curve and the callback are taken by value because the coroutine outlives the call to Play,
// and a reference could dangle after the first co_await. Growing and shrinking add about 1 s to
// the scrolling, which takes half of _Duration, or all of it on a long climb.
platform::Sequence LeagueRankScrolling::PlaySequence(float _Duration, platform::Curve _Curve,
                                                     std::function<void()> _OnEnded) {
    m_IsPlaying = true;
    // The player's row grows over 0.5 s.
    for (float t = 0.0f; t < 1.0f;) {
        t += 2.0f * world().time().unscaledDelta();
        SetPlayerScale(1.0f + 0.25f * std::clamp(t, 0.0f, 1.0f));
        co_await platform::NextFrame();
    }

    const float half = _Duration / 2.0f;
    float fromY = RankToY(m_FromRank);
    // A long climb runs linearly down to m_FinalRankDiff ranks from the target; a drop never does.
    if (m_FromRank - m_ToRank > m_FinalRankDiff) {
        const float toY = RankToY(m_ToRank + m_FinalRankDiff);
        for (float t = 0.0f; t < 1.0f;) {
            t = half > 0.0f ? t + world().time().unscaledDelta() / half : 1.0f;
            ScrollTo(fromY, toY, std::clamp(t, 0.0f, 1.0f));
            co_await platform::NextFrame();
        }
        fromY = toY;
    }
    const float toY = RankToY(m_ToRank);
    for (float t = 0.0f; t < 1.0f;) {
        t = half > 0.0f ? t + world().time().unscaledDelta() / half : 1.0f;
        // The clamp keeps an overshooting curve from scrolling past the target. The board stops
        // where the curve's last value puts it, so the curve has to end at 1 to reach the target
        // rank.
        ScrollTo(fromY, toY, std::clamp(_Curve.Evaluate(t), 0.0f, 1.0f));
        co_await platform::NextFrame();
    }

    // And shrinks back.
    for (float t = 0.0f; t < 1.0f;) {
        t += 2.0f * world().time().unscaledDelta();
        SetPlayerScale(1.25f - 0.25f * std::clamp(t, 0.0f, 1.0f));
        co_await platform::NextFrame();
    }

    // The player's row settles in the list.
    if (platform::RectTransform* tr = m_RankingUIPlayerTr.get(); tr != nullptr && m_Content) {
        tr->node()->SetParent(m_Content->node(), true);
    }
    // Cleared before the callback, which therefore sees IsPlaying() as false.
    m_IsPlaying = false;
    if (_OnEnded) {
        _OnEnded();
    }
}

}  // namespace game
