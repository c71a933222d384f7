/*
 * Runs the shop on events from Match. The game start builds the board and mounts the weapons; each
 * round setup then shows the board, pays in coins and shows the view, and its end hides both
 * again. A purchase goes from OnBuyButton, which checks and takes the price, to Buy, which makes
 * the piece and puts it in a free slot or gives the coins back. CanBuy is the one test behind both
 * the button's state and the purchase, and it needs the board that OnGameStarted creates, so
 * nothing can be bought before then.
 */
#include "shop/ChoiceManager.h"

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/MainCamera.h"
#include "combat/PlayerTruck.h"
#include "combat/Weapon.h"
#include "combat/WeaponSlot.h"
#include "core/Constants.h"
#include "core/FSMManager.h"
#include "core/Match.h"
#include "effects/SoundManager.h"
#include "effects/VibrationManager.h"
#include "grid/GridGPObject.h"
#include "grid/GridManager.h"
#include "grid/InputManager.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabRootHas.h"
#include "platform/math/FloatText.h"
#include "platform/math/Quat.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "progression/WeaponData.h"
#include "progression/WeaponManager.h"
#include "shop/ChoiceBoard.h"
#include "shop/ChoiceItem.h"
#include "shop/CurrencyManager.h"
#include "shop/CurrencyStr.h"
#include "ui/RoundSetupView.h"

namespace game {

RR_REGISTER_COMPONENT(ChoiceManager);

void ChoiceManager::Fields(platform::FieldVisitor& f) {
    f.Required<ChoiceBoard>("m_ChoiceBoardPrefab", m_ChoiceBoardPrefab, "the choice board template");
    f("m_ChoiceBoardPos", m_ChoiceBoardPos);
}

void ChoiceManager::Validate(platform::ContentErrors& errors) const {
    // The pieces for sale sit on the board's slots and are sold on its sell zone: each must lie in what
    // the round setup shows, or the finger (and the guide's hand) cannot reach them.
    const MainCamera* camera = MainCamera::Instance(world());
    const nlohmann::json* board = m_ChoiceBoardPrefab != nullptr
                                      ? platform::PrefabRootComponent<ChoiceBoard>(*m_ChoiceBoardPrefab)
                                      : nullptr;
    if (camera == nullptr || board == nullptr) {
        return;
    }
    const platform::ContentErrors::FileScope scope(errors, m_ChoiceBoardPrefab->file());
    // Resolves a reference written in the prefab to its position there; a value that isn't a
    // string, or a path with no position, is skipped without an error here.
    const auto check = [&](const std::string& field, const nlohmann::json& path, const char* what) {
        const std::optional<platform::Vec3> local =
            path.is_string() ? m_ChoiceBoardPrefab->LocalPositionOf(path.get<std::string_view>())
                             : std::nullopt;
        if (!local) {
            return;
        }
        // This sum stands for the world position because OnGameStarted places the board at
        // m_ChoiceBoardPos with no rotation. With the board at (0, -3) and a slot at (1.5, 0)
        // inside it, the point tested is (1.5, -3); a rotation added there would have to be
        // applied here too.
        const platform::Vec3 at = m_ChoiceBoardPos + *local;
        if (!camera->RoundSetupShows(at.xy())) {
            using platform::FloatText;
            errors.Add(field, std::string(what) + " is off the screen while the shop is up: at (" +
                                  FloatText(at.x) + ", " + FloatText(at.y) + ") where " +
                                  camera->DescribeRoundSetupView());
        }
    };
    if (const auto slots = board->find("m_Slots"); slots != board->end() && slots->is_array()) {
        for (std::size_t i = 0; i < slots->size(); ++i) {
            check("m_Slots[" + std::to_string(i) + "]", (*slots)[i], "the slot");
        }
    }
    if (const auto sell = board->find("m_SellContainer"); sell != board->end()) {
        check("m_SellContainer", *sell, "the sell zone");
    }
}

void ChoiceManager::Awake() {
    if (Match* match = Match::Instance(world())) {
        m_GameStartedSubscription = match->onGameStarted.Subscribe([this] { OnGameStarted(); });
        m_RoundSetupStartedSubscription = match->onRoundSetupStarted.Subscribe(
            [this](int _RoundIndex) { OnRoundSetupStarted(_RoundIndex); });
        m_RoundSetupEndedSubscription =
            match->onRoundSetupEnded.Subscribe([this](int _RoundIndex) { OnRoundSetupEnded(_RoundIndex); });
    }
    // CanBuy also depends on free slots, so a change to the setup refreshes the button even when
    // no coins move.
    if (InputManager* input = InputManager::Instance(world())) {
        m_SetupChangedSubscription = input->onSetupChanged.Subscribe([this] { RefreshBuyButton(); });
    }
    if (CurrencyManager* currencies = CurrencyManager::Instance(world())) {
        m_CurrencyChangedSubscription =
            currencies->onCurrencyChanged.Subscribe([this](GameCurrencyType _Type) {
                // The price is in match coins, so changes to the other currencies can't affect the
                // button.
                if (_Type == GameCurrencyType::InLevel) {
                    RefreshBuyButton();
                }
            });
    }
}

void ChoiceManager::OnGameStarted() {
    if (m_ChoiceBoardPrefab != nullptr) {
        platform::Node* boardNode = platform::Instantiate(m_ChoiceBoardPrefab, node()->scene(), nullptr,
                                                          m_ChoiceBoardPos, platform::Quat::Identity());
        // Without a ChoiceBoard the reference stays empty; CanBuy then returns false and the round
        // handlers skip the board, while the weapons are still mounted.
        m_ChoiceBoard = boardNode != nullptr ? boardNode->GetComponent<ChoiceBoard>() : nullptr;
        if (!m_ChoiceBoard) {
            platform::Log::Error("ChoiceManager: m_ChoiceBoardPrefab has no ChoiceBoard");
        }
    }
    CreatePlayerWeapons();
}

void ChoiceManager::CreatePlayerWeapons() {
    const WeaponManager* weapons = WeaponManager::Instance(world());
    const Match* match = Match::Instance(world());
    const PlayerTruck* truck = match != nullptr ? match->GetPlayerTruck() : nullptr;
    if (weapons == nullptr || truck == nullptr) {
        return;
    }
    const std::vector<WeaponData*>& deck = weapons->GetPlayerDeck();
    const auto& slots = truck->GetWeaponSlots();
    if (deck.size() > slots.size()) {
        platform::Log::Error("ChoiceManager: the player's deck has " + std::to_string(deck.size()) +
                             " weapons but the truck only " + std::to_string(slots.size()) +
                             " slots; the extra weapons are not mounted");
    }
    // Deck entry i goes to slot i, and a missing entry or slot leaves its pair unmounted without
    // shifting the later ones. With 5 weapons and 4 slots, entries 0 to 3 are tried and entry 4 is
    // left out.
    for (size_t i = 0; i < deck.size() && i < slots.size(); ++i) {
        if (deck[i] == nullptr || !slots[i]) {
            continue;
        }
        if (Weapon* weapon = Weapon::Create(*deck[i], true, deck[i]->GetLevel(world()), node()->scene())) {
            weapon->AttachToSlot(slots[i].get());
        }
    }
}

void ChoiceManager::OnRoundSetupStarted(int _RoundIndex) {
    if (ChoiceBoard* board = m_ChoiceBoard.get()) {
        board->node()->SetActive(true);
    }
    if (CurrencyManager* currencies = CurrencyManager::Instance(world())) {
        // Only round 0 clears the coins, so a match starts at exactly c_ILCBaseAmount and later
        // rounds add c_ILCRoundAmount to what was left over; with 7 left and 20 granted, the round
        // starts at 27. The reset must come before the grant, or it would wipe it.
        if (_RoundIndex == 0) {
            currencies->ResetCurrency(GameCurrencyType::InLevel);
        }
        currencies->EarnCurrency(GameCurrencyType::InLevel,
                                 _RoundIndex == 0 ? Constants::c_ILCBaseAmount : Constants::c_ILCRoundAmount);
    }
    RefreshBuyButton();
    if (RoundSetupView* view = RoundSetupView::Instance(world())) {
        view->Show();
    }
}

void ChoiceManager::OnRoundSetupEnded(int) {
    // Pieces left on the board stay there, hidden with it, for the next round.
    if (ChoiceBoard* board = m_ChoiceBoard.get()) {
        board->node()->SetActive(false);
    }
    if (RoundSetupView* view = RoundSetupView::Instance(world())) {
        view->Hide();
    }
}

ChoiceBoard* ChoiceManager::GetBoard() const {
    return m_ChoiceBoard.get();
}

bool ChoiceManager::CanBuy() const {
    const CurrencyManager* currencies = CurrencyManager::Instance(world());
    const ChoiceBoard* board = m_ChoiceBoard.get();
    // HasCurrency accepts equality, so a balance equal to the price is enough.
    return currencies != nullptr && board != nullptr &&
           currencies->HasCurrency(GameCurrencyType::InLevel, Constants::c_ILCBlockPrice) &&
           board->HasFreeSlot();
}

// Repeats CanBuy's coin and slot conditions one by one to tell them apart, so a new condition in
// CanBuy needs its own message here.
std::string ChoiceManager::GetBuyRefusal() const {
    const CurrencyManager* currencies = CurrencyManager::Instance(world());
    if (currencies != nullptr &&
        !currencies->HasCurrency(GameCurrencyType::InLevel, Constants::c_ILCBlockPrice)) {
        return "Not enough coins";
    }
    if (const ChoiceBoard* board = m_ChoiceBoard.get(); board != nullptr && !board->HasFreeSlot()) {
        return "Board full";
    }
    return {};
}

void ChoiceManager::OnBuyButton() {
    // SpendCurrency doesn't check the balance, and Buy uses the currency manager, the board and
    // its free slot without testing them, so this check guards all of them.
    if (!CanBuy()) {
        return;
    }
    CurrencyManager::Instance(world())->SpendCurrency(GameCurrencyType::InLevel, Constants::c_ILCBlockPrice);
    Buy();
}

void ChoiceManager::Buy() {
    GridManager* grid = GridManager::Instance(world());
    GridGPObject* piece = grid != nullptr ? grid->CreateGridObject(grid->PickRandomObject()) : nullptr;
    ChoiceItem* item = piece != nullptr ? piece->GetChoiceItem() : nullptr;
    if (item == nullptr) {
        // The coins are not lost for a piece that could not be made.
        if (piece != nullptr) {
            platform::Log::Error("ChoiceManager: the piece \"" + piece->node()->name() +
                                 "\" has no ChoiceItem");
            piece->SelfDestroy();
        }
        // EarnCurrency raises onCurrencyChanged, whose handler refreshes the button, so this path
        // returns without doing it.
        CurrencyManager::Instance(world())->EarnCurrency(GameCurrencyType::InLevel,
                                                         Constants::c_ILCBlockPrice);
        return;
    }
    item->AttachToSlot(m_ChoiceBoard->GetFirstFreeSlot(), true);
    // The refresh caused by the spending ran while the slot was still free. When the piece takes
    // the last one, this second refresh is what turns the button off.
    RefreshBuyButton();
    // Raised after the attachment, so listeners find the piece already in its slot.
    onGridObjectBought.Raise(piece);
    PlaySound(world(), SoundEvent::Buy);
    if (VibrationManager* vibrations = VibrationManager::Instance(world())) {
        vibrations->PlayLightHaptic();
    }
}

void ChoiceManager::RefreshBuyButton() const {
    if (RoundSetupView* view = RoundSetupView::Instance(world())) {
        view->RefreshBuyButton(CanBuy(), CurrencyStr::Format(Constants::c_ILCBlockPrice));
    }
}

// Only asks for the phase change; the board and the view are hidden by OnRoundSetupEnded, when
// Match raises its event.
void ChoiceManager::OnFightButton() {
    if (FSMManager* fsm = FSMManager::Instance(world())) {
        fsm->ChangePhase(GamePhase::ROUND_FIGHT);
    }
}

}  // namespace game
