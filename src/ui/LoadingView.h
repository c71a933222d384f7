#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/math/Curve.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"
#include "platform/scene/Subscription.h"
#include "ui/View.h"

namespace platform {
class FieldVisitor;
class Node;
class Prefab;
class RectTransform;
class Text;
}  // namespace platform

namespace game {

class WeaponData;

// The matchmaking screen between the menu and the first round: the player's and the opponent's cards
// each wait behind a placeholder, then reveal the name and level and slide into place; after a last
// pause the screen calls back. Each card shows one tile per deck weapon. Everything runs on real time.
// When the match starts its matchmaking it shows itself and plays the match's two sides; at the end it
// hides itself and tells the match, which then starts.
class LoadingView final : public View<LoadingView> {
public:
    // One side's card.
    struct UserContainer {
        platform::Ref<platform::RectTransform> m_Container;
        platform::Ref<platform::Node> m_InfoContainer;
        platform::Ref<platform::Text> m_PseudoText;
        platform::Ref<platform::Text> m_LevelText;
        platform::Ref<platform::Node> m_WeaponContainer;
        platform::Ref<platform::Node> m_WaitingContainer;
        platform::Vec2 m_XPosRange{};
        float m_XPosDuration = 0.3f;
        platform::Curve m_XPosCurve = platform::Curve::Linear();

        void Fields(platform::FieldVisitor& f);
    };

    void Fields(platform::FieldVisitor& f) override;

    // Fills both cards (levels counted from 0) and starts the reveal; _EndCallback is called once at
    // the end.
    void Play(const std::string& _PlayerPseudo, int _PlayerLevel,
              const std::vector<WeaponData*>& _PlayerWeapons, const std::string& _EnemyPseudo,
              int _EnemyLevel, const std::vector<WeaponData*>& _EnemyWeapons,
              std::function<void()> _EndCallback);

protected:
    void Awake() override;

private:
    void OnLoadingStarted();
    void Fill(UserContainer& _Container, const std::string& _Pseudo, int _Level,
              const std::vector<WeaponData*>& _Weapons);
    static void Reveal(UserContainer& _Container);
    platform::Sequence PlaySequence(std::function<void()> _EndCallback);
    platform::Sequence SlideSequence(UserContainer& _Container);

    float m_StartDelay = 1.0f;
    platform::Ref<platform::Node> m_HeaderContainer;
    const platform::Prefab* m_LoadingWeaponUIPrefab = nullptr;
    UserContainer m_PlayerContainer;
    platform::Vec2 m_PlayerDelayRange{0.5f, 1.0f};
    UserContainer m_EnemyContainer;
    platform::Vec2 m_EnemyDelayRange{1.0f, 2.0f};

    platform::Subscription m_LoadingStartedSubscription;
};

}  // namespace game
