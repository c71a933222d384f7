#pragma once

#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/Subscription.h"
#include "ui/View.h"

namespace platform {
class FieldVisitor;
class Image;
class Node;
class Prefab;
class RectTransform;
class Text;
}  // namespace platform

namespace game {

// The fight HUD's two sides: the round number, each side's pseudonym, level, one icon per life left and
// a life bar shown during fights. It holds no game state: it reads the match's names, levels and lives
// once they are counted and each time a side loses a life, and the trucks fill in their life bars. It
// shows itself when the match is launched, writes the round at each round setup and hides itself when
// the match finishes.
class TruckView final : public View<TruckView> {
public:
    void Fields(platform::FieldVisitor& f) override;

    void SetRoundText(const std::string& _RoundText);
    // Clones the life icon n times under each side's life container, player side first. Called once a
    // match; icons made by an earlier call stay where they are but are no longer counted.
    void InitLifeCount(int _LifeCount);

    void SetPlayerPseudo(const std::string& _Pseudo);
    void SetPlayerLevel(const std::string& _Level);
    void SetEnemyPseudo(const std::string& _Pseudo);
    void SetEnemyLevel(const std::string& _Level);

    // Shows the first n icons of that side and hides the rest.
    void SetPlayerLifeCount(int _LifeCount);
    void SetEnemyLifeCount(int _LifeCount);

    void EnablePlayerLifeBar(bool _Enable);
    void EnableEnemyLifeBar(bool _Enable);
    // Fill = life / full life; the number is the life rounded half to even.
    void RefreshPlayerLife(float _Life, float _TotalLife);
    void RefreshEnemyLife(float _Life, float _TotalLife);

    const std::vector<platform::Ref<platform::Node>>& GetPlayerLives() const { return m_PlayerLives; }
    const std::vector<platform::Ref<platform::Node>>& GetEnemyLives() const { return m_EnemyLives; }

protected:
    void Awake() override;

private:
    std::vector<platform::Ref<platform::Node>> CreateLives(
        const platform::Ref<platform::RectTransform>& _Container, int _LifeCount) const;
    void OnLivesCounted();
    void OnLifeLost(bool _IsPlayer);
    static void ShowLives(const std::vector<platform::Ref<platform::Node>>& _Lives, int _LifeCount);
    static void RefreshLife(const platform::Ref<platform::Image>& _FillBar,
                            const platform::Ref<platform::Text>& _Text, float _Life, float _TotalLife);
    static void SetLabel(const platform::Ref<platform::Text>& _Label, const std::string& _Text);
    static void EnableNode(const platform::Ref<platform::Node>& _Node, bool _Enable);

    // Editor-set.
    platform::Ref<platform::Text> m_RoundText;
    const platform::Prefab* m_LifePrefab = nullptr;
    platform::Ref<platform::Text> m_PlayerPseudoText;
    platform::Ref<platform::Text> m_PlayerLevelText;
    platform::Ref<platform::Node> m_PlayerLifeBarContainer;
    platform::Ref<platform::Image> m_PlayerLifeFillBar;
    platform::Ref<platform::Text> m_PlayerLifeBarText;
    platform::Ref<platform::RectTransform> m_PlayerLifeContainer;
    platform::Ref<platform::Text> m_EnemyPseudoText;
    platform::Ref<platform::Text> m_EnemyLevelText;
    platform::Ref<platform::Node> m_EnemyLifeBarContainer;
    platform::Ref<platform::Image> m_EnemyLifeFillBar;
    platform::Ref<platform::Text> m_EnemyLifeBarText;
    platform::Ref<platform::RectTransform> m_EnemyLifeContainer;

    // Runtime.
    std::vector<platform::Ref<platform::Node>> m_PlayerLives;
    std::vector<platform::Ref<platform::Node>> m_EnemyLives;

    platform::Subscription m_GameStartedSubscription;
    platform::Subscription m_RoundSetupStartedSubscription;
    platform::Subscription m_GameFinishedSubscription;
    platform::Subscription m_LivesCountedSubscription;
    platform::Subscription m_LifeLostSubscription;
};

}  // namespace game
