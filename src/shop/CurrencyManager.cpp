/*
 * Changes balances by one path: read the old amount, add or subtract in 64 bits, clamp and write
 * back, with the text update and onCurrencyChanged after the write. Match coins are held in
 * m_ILCAmount, while the other types go through Stored and Store to SaveManager under a key from
 * GetSaveKey. Reads and writes must split the types the same way, or a balance would be written in
 * one place and read from another. Awake also ties the visibility of the two on-screen balances to
 * the events of Match.
 */
#include "shop/CurrencyManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/Constants.h"
#include "core/Match.h"
#include "core/SaveManager.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "shop/CurrencyStr.h"
#include "shop/CurrencyView.h"
#include "shop/UIFeedbacksView.h"

namespace game {

RR_REGISTER_COMPONENT(CurrencyManager);

namespace {

// Without a SaveManager a stored balance reads as 0, and Store drops the write.
int Stored(platform::World& _World, GameCurrencyType _Type) {
    const SaveManager* save = SaveManager::Instance(_World);
    return save != nullptr ? save->GetCurrency(CurrencyManager::GetSaveKey(_Type)) : 0;
}

void Store(platform::World& _World, GameCurrencyType _Type, int _Amount) {
    if (SaveManager* save = SaveManager::Instance(_World)) {
        save->SetCurrency(CurrencyManager::GetSaveKey(_Type), _Amount);
    }
}

// Balances add and subtract in 64 bits and stop at the ends of the int range instead of wrapping.
int Clamped(int64_t _Value) {
    // A balance of 2147483000 earning 1000 gives 2147484000, which is cut to 2147483647. The clamp
    // must precede the cast, as an int couldn't hold the larger value.
    return static_cast<int>(
        std::clamp<int64_t>(_Value, std::numeric_limits<int>::min(), CurrencyManager::c_MaxAmount));
}

}  // namespace

void CurrencyManager::Fields(platform::FieldVisitor& f) {
    f("m_RewardUITarget", m_RewardUITarget);
    f("m_XPRewardIcon", m_XPRewardIcon);
    f("m_LeaguePointRewardIcon", m_LeaguePointRewardIcon);
    f("m_SCRewardIcon", m_SCRewardIcon);
    f("m_ILCRewardIcon", m_ILCRewardIcon);
}

std::string_view CurrencyManager::GetSaveKey(GameCurrencyType _Type) {
    // A new stored currency needs its case here; InLevel has none because EarnCurrency,
    // SpendCurrency and GetCurrency branch off to m_ILCAmount before a key is asked for.
    switch (_Type) {
        case GameCurrencyType::XP:
            return Constants::c_XPSaveKey;
        case GameCurrencyType::LeaguePoint:
            return Constants::c_LeaguePointSaveKey;
        case GameCurrencyType::Soft:
            return Constants::c_SCSaveKey;
        default:
            return {};
    }
}

void CurrencyManager::Awake() {
    if (CurrencyView* view = CurrencyView::Instance(world())) {
        // Sets the starting state: soft currency shown, coins hidden, and both texts filled, since
        // RefreshText runs only from the methods that change a balance.
        view->EnableSC(true);
        view->SetSC(CurrencyStr::Format(Stored(world(), GameCurrencyType::Soft)));
        view->EnableILC(false);
        view->SetILC(CurrencyStr::Format(m_ILCAmount));
    }
    if (Match* match = Match::Instance(world())) {
        m_GameStartedSubscription = match->onGameStarted.Subscribe([this] {
            // The view is looked up each time the event arrives, so no pointer to it is held
            // between events.
            if (CurrencyView* view = CurrencyView::Instance(world())) {
                view->EnableSC(false);
            }
        });
        m_RoundSetupStartedSubscription = match->onRoundSetupStarted.Subscribe([this](int) {
            if (CurrencyView* view = CurrencyView::Instance(world())) {
                view->EnableILC(true);
            }
        });
        m_RoundSetupEndedSubscription = match->onRoundSetupEnded.Subscribe([this](int) {
            if (CurrencyView* view = CurrencyView::Instance(world())) {
                view->EnableILC(false);
            }
        });
    }
}

void CurrencyManager::EarnCurrency(GameCurrencyType _Type, int _Amount, bool _WithAnim, bool _IsWorldPos,
                                   platform::Vec3 _FromPos) {
    if (_Type == GameCurrencyType::InLevel) {
        m_ILCAmount = Clamped(static_cast<int64_t>(m_ILCAmount) + _Amount);
    } else {
        Store(world(), _Type, Clamped(static_cast<int64_t>(Stored(world(), _Type)) + _Amount));
    }
    if (_WithAnim) {
        if (UIFeedbacksView* feedbacks = UIFeedbacksView::Instance(world())) {
            feedbacks->PlayCurrencyAnim(GetCurrencyIcon(_Type), _Amount, _IsWorldPos, _FromPos,
                                        m_RewardUITarget);
        }
    }
    RefreshText(_Type);
    onCurrencyChanged.Raise(_Type);
}

void CurrencyManager::SpendCurrency(GameCurrencyType _Type, int _Amount) {
    // The lower limit is that of int, not 0: spending 8 from a balance of 5 leaves -3.
    if (_Type == GameCurrencyType::InLevel) {
        m_ILCAmount = Clamped(static_cast<int64_t>(m_ILCAmount) - _Amount);
    } else {
        Store(world(), _Type, Clamped(static_cast<int64_t>(Stored(world(), _Type)) - _Amount));
    }
    onCurrencyChanged.Raise(_Type);
    RefreshText(_Type);
}

bool CurrencyManager::HasCurrency(GameCurrencyType _Type, int _Amount) const {
    return GetCurrency(_Type) >= _Amount;
}

int CurrencyManager::GetCurrency(GameCurrencyType _Type) const {
    return _Type == GameCurrencyType::InLevel ? m_ILCAmount : Stored(world(), _Type);
}

void CurrencyManager::ResetCurrency(GameCurrencyType _Type) {
    switch (_Type) {
        case GameCurrencyType::XP:
        case GameCurrencyType::LeaguePoint:
            // Spending the whole balance, 120 from 120, writes the 0 to the save store; at 0 there
            // is nothing to take.
            if (const int balance = GetCurrency(_Type); balance >= 1) {
                SpendCurrency(_Type, balance);
            }
            break;
        case GameCurrencyType::InLevel:
            m_ILCAmount = 0;
            break;
        default:
            break;
    }
    // Raised for every type, also for the soft currency whose balance stays as it was, so a
    // listener should read the balance and not infer a change.
    onCurrencyChanged.Raise(_Type);
    if (_Type == GameCurrencyType::InLevel) {
        RefreshText(_Type);
    }
}

const platform::Sprite* CurrencyManager::GetCurrencyIcon(GameCurrencyType _Type) const {
    switch (_Type) {
        case GameCurrencyType::XP:
            return m_XPRewardIcon;
        case GameCurrencyType::LeaguePoint:
            return m_LeaguePointRewardIcon;
        case GameCurrencyType::Soft:
            return m_SCRewardIcon;
        case GameCurrencyType::InLevel:
            return m_ILCRewardIcon;
    }
    return nullptr;
}

void CurrencyManager::RefreshText(GameCurrencyType _Type) const {
    CurrencyView* view = CurrencyView::Instance(world());
    if (view == nullptr) {
        return;
    }
    // Experience and league points have no text in this view, so a call for them changes nothing.
    if (_Type == GameCurrencyType::Soft) {
        view->SetSC(CurrencyStr::Format(Stored(world(), GameCurrencyType::Soft)));
    } else if (_Type == GameCurrencyType::InLevel) {
        view->SetILC(CurrencyStr::Format(m_ILCAmount));
    }
}

}  // namespace game
