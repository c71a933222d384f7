/*
 * Drives a match by answering phase changes: ChangePhase asks the FSMManager for a phase, and
 * OnGamePhaseChanged, subscribed in Awake, does the work that phase needs. LoadGame builds the
 * match and LaunchGame opens the first round setup; Update then runs the clock from setup to fight
 * and through extra time. A truck's death goes from OnTruckDie through its collapse to
 * OnTruckCollapsed, which takes the life, and EndRoundSequence chooses between another round and
 * the end. EndLevel pays out. The life counts, the round index and the clock are shared by these
 * steps, so their order against the raised events matters to listeners.
 */
#include "match/GameManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "ai/AIManager.h"
#include "combat/EnemyTruck.h"
#include "combat/FightManager.h"
#include "combat/MainCamera.h"
#include "combat/PlayerTruck.h"
#include "core/Constants.h"
#include "core/FSMManager.h"
#include "core/SaveManager.h"
#include "effects/Enviro.h"
#include "effects/EnviroData.h"
#include "effects/SoundManager.h"
#include "effects/VibrationManager.h"
#include "grid/GridManager.h"
#include "grid/InputManager.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabRootHas.h"
#include "platform/content/Resources.h"
#include "platform/content/TypeName.h"
#include "platform/input/Input.h"
#include "platform/math/FloatText.h"
#include "platform/math/Quat.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"
#include "platform/services/Publisher.h"
#include "progression/LeagueManager.h"
#include "progression/WeaponManager.h"
#include "shop/ChoiceManager.h"
#include "tutorial/TutoManager.h"
#include "tutorial/TutoView.h"
#include "ui/ChestOpeningView.h"
#include "ui/EndView.h"
#include "ui/LoadingView.h"
#include "ui/PreparationView.h"
#include "ui/RoundSetupView.h"

namespace game {

RR_REGISTER_COMPONENT(GameManager);

namespace {

// The static empty list gives the returned reference something to point at that outlives the call
// when the world has no WeaponManager.
const std::vector<WeaponData*>& PlayerDeck(platform::World& _World) {
    static const std::vector<WeaponData*> none;
    const WeaponManager* weapons = WeaponManager::Instance(_World);
    return weapons != nullptr ? weapons->GetPlayerDeck() : none;
}

// Clones a truck template and returns its truck component, or nullptr (logged) when it has none.
template <class T>
T* CreateTruck(platform::Scene& _Scene, const platform::Prefab* _Prefab, platform::Vec3 _Position,
               const char* _Field) {
    if (_Prefab == nullptr) {
        platform::Log::Error(std::string("GameManager: ") + _Field + " is not set");
        return nullptr;
    }
    platform::Node* root =
        platform::Instantiate(_Prefab, _Scene, nullptr, _Position, platform::Quat::Identity());
    // The component is looked for on the root node itself, so a truck component placed on a child
    // is reported as missing.
    T* truck = root != nullptr ? root->GetComponent<T>() : nullptr;
    if (root != nullptr && truck == nullptr) {
        platform::Log::Error(std::string("GameManager: ") + _Field + " has no " +
                             platform::TypeName(typeid(T)) + " on its root");
    }
    return truck;
}

}  // namespace

// CheckGridOnScreen reports its problem against the name "m_PlayerTruckPos", so that spelling has
// to stay the same in both places.
void GameManager::Fields(platform::FieldVisitor& f) {
    f("m_XSideLimit", m_XSideLimit);
    f("m_PseudosPool", m_PseudosPool);
    f("m_EndRoundDuration", m_EndRoundDuration);
    f("m_PlayerTruckPrefab", m_PlayerTruckPrefab);
    f("m_PlayerTruckPos", m_PlayerTruckPos);
    f("m_EnemyTruckPrefab", m_EnemyTruckPrefab);
    f("m_EnemyTruckPos", m_EnemyTruckPos);
    f("m_TruckBaseLife", m_TruckBaseLife);
    f("m_TruckLifeOffset", m_TruckLifeOffset);
    f("m_TruckRoundMult", m_TruckRoundMult);
}

// Most methods here quietly skip a manager or screen that is absent, so a scene lacking one would
// run with a part of the match missing. Naming them here turns that into a content error.
void GameManager::Validate(platform::ContentErrors& errors) const {
    // Each match is played in one of the environments: with none, no match can be loaded.
    if (world().resources().LoadAll<EnviroData>("Enviros").empty()) {
        errors.Add("", "the resource folder \"Enviros\" must hold at least one environment");
    }
    platform::World& w = world();
    FSMManager::NeedInScene(w, "the phases", errors);
    SaveManager::NeedInScene(w, "the save", errors);
    TutoManager::NeedInScene(w, "the guided first match", errors);
    GridManager::NeedInScene(w, "the pieces", errors);
    InputManager::NeedInScene(w, "the finger on the grid", errors);
    ChoiceManager::NeedInScene(w, "the shop", errors);
    FightManager::NeedInScene(w, "the fight", errors);
    PreparationView::NeedInScene(w, "the menu before a match", errors);
    LoadingView::NeedInScene(w, "the matchmaking screen", errors);
    RoundSetupView::NeedInScene(w, "the buy and fight buttons", errors);
    TutoView::NeedInScene(w, "the guide's overlay", errors);
    EndView::NeedInScene(w, "the screen after a match", errors);
    ChestOpeningView::NeedInScene(w, "the chest after a match", errors);
    CheckGridOnScreen(errors);
}

// Works from the truck template's JSON, following PlayerTruck's m_Grid to a node, then to the
// GridGP component on it. A link that is absent or malformed ends the check without a message, as
// there is no grid position to judge.
void GameManager::CheckGridOnScreen(platform::ContentErrors& errors) const {
    // The player's grid, on the truck where the match places it, lies in what the round setup shows: the
    // pieces go on its cells, and the guide's hand points at one of them.
    const MainCamera* camera = MainCamera::Instance(world());
    const nlohmann::json* truck = m_PlayerTruckPrefab != nullptr
                                      ? platform::PrefabRootComponent<PlayerTruck>(*m_PlayerTruckPrefab)
                                      : nullptr;
    const auto gridPath = truck != nullptr ? truck->find("m_Grid") : nlohmann::json::const_iterator{};
    // The null test on `truck` has to stay ahead of the iterator comparison: without a truck,
    // `gridPath` is a default iterator and there is no end() to compare it with.
    if (camera == nullptr || truck == nullptr || gridPath == truck->end() || !gridPath->is_string()) {
        return;
    }
    const nlohmann::json* gridNode = m_PlayerTruckPrefab->NodeDocument(gridPath->get<std::string_view>());
    const auto components =
        gridNode != nullptr ? gridNode->find("components") : nlohmann::json::const_iterator{};
    if (gridNode == nullptr || components == gridNode->end() || !components->is_array()) {
        return;
    }
    const auto grid = std::find_if(components->begin(), components->end(), [](const nlohmann::json& c) {
        return c.is_object() && c.value("type", "") == "GridGP";
    });
    // The lambda reads through `grid`, so it may be called only once the search is known to have
    // found a component; the calls sit below that test.
    const auto pair = [&grid](const char* key) -> std::optional<platform::Vec2> {
        const auto value = grid->find(key);
        if (value == grid->end() || !value->is_array() || value->size() != 2 || !(*value)[0].is_number() ||
            !(*value)[1].is_number()) {
            return std::nullopt;
        }
        return platform::Vec2{(*value)[0].get<float>(), (*value)[1].get<float>()};
    };
    if (grid == components->end()) {
        return;
    }
    const std::optional<platform::Vec2> size = pair("m_Size");
    const std::optional<platform::Vec2> cell = pair("m_SlotSize");
    // A grid that names no top-left corner is measured from its own node instead.
    const auto cornerPath = grid->find("m_TopLeftCorner");
    const std::optional<platform::Vec3> corner = m_PlayerTruckPrefab->LocalPositionOf(
        cornerPath != grid->end() && cornerPath->is_string() ? cornerPath->get<std::string_view>()
                                                             : gridPath->get<std::string_view>());
    if (!size || !cell || !corner || size->x < 1.0f || size->y < 1.0f) {
        return;  // the grid's own rules name what is wrong there
    }
    // Cells run right and down from the corner; their centres must all be in view.
    const platform::Vec3 first = m_PlayerTruckPos + *corner;
    const platform::Vec2 last{first.x + cell->x * (size->x - 1.0f), first.y - cell->y * (size->y - 1.0f)};
    if (!camera->RoundSetupShows(first.xy()) || !camera->RoundSetupShows(last)) {
        using platform::FloatText;
        errors.Add(platform::ContentErrors::Where(*this, "m_PlayerTruckPos"),
                   "the player's grid is off the screen while the shop is up: its cells (" +
                       m_PlayerTruckPrefab->file() + ") run from (" + FloatText(first.x) + ", " +
                       FloatText(first.y) + ") to (" + FloatText(last.x) + ", " + FloatText(last.y) +
                       ") where " + camera->DescribeRoundSetupView());
    }
}

void GameManager::Awake() {
    platform::World& world = this->world();
    world.time().SetTargetFrameRate(c_TargetFrameRate);
    world.input().SetMultiTouchEnabled(false);

    m_GameSpeed = 1.0f;
    const SaveManager* save = SaveManager::Instance(world);
    // Taken once, before this match can add a win, so LaunchGame reports the count the match began
    // with.
    m_WinIndex = save != nullptr ? save->GetWinCount() : 0;

    m_RawEnviros = world.resources().LoadAll<EnviroData>("Enviros");
    // LoadGame picks by position in this list, so its order decides which environment comes next.
    // The stable sort leaves entries with equal m_Order as they were loaded.
    std::stable_sort(m_RawEnviros.begin(), m_RawEnviros.end(),
                     [](const EnviroData* a, const EnviroData* b) { return a->m_Order < b->m_Order; });

    // Subscribed here rather than in Start, because Start may ask for the first phase at once and
    // the handler must already be listening.
    if (FSMManager* fsm = FSMManager::Instance(world)) {
        m_PhaseSubscription = fsm->onGamePhaseChanged.Subscribe(
            [this](GamePhase _OldPhase, GamePhase _NewPhase) { OnGamePhaseChanged(_OldPhase, _NewPhase); });
    }
}

// A missing TutoManager counts as a first match, as it does in LoadGame and IsTutoMatch. The
// direct route never enters LOADING, so onLoadingStarted is not raised on it, and onGameLoaded and
// onGameStarted have both gone out before onInitDone.
void GameManager::Start() {
    onInitStarted.Raise();
    const TutoManager* tuto = TutoManager::Instance(world());
    if (tuto != nullptr && tuto->IsInGameTutoDone()) {
        ChangePhase(GamePhase::PREPARATION);
    } else {
        // A first-time player goes straight into a match: no menu, no matchmaking screen.
        LoadGame();
        LaunchGame();
    }
    onInitDone.Raise();
}

// Without an FSMManager the request is dropped and the match stays where it is.
void GameManager::ChangePhase(GamePhase _Phase) {
    if (FSMManager* fsm = FSMManager::Instance(world())) {
        fsm->ChangePhase(_Phase);
    }
}

// Null until LoadGame has run, and afterwards too if the template could not give a truck, so
// callers have to test it.
PlayerTruck* GameManager::GetPlayerTruck() const {
    return m_PlayerTruck.get();
}

EnemyTruck* GameManager::GetEnemyTruck() const {
    return m_EnemyTruck.get();
}

Enviro* GameManager::GetEnviro() const {
    return m_Enviro.get();
}

// Leads to LoadGame through the LOADING phase; the loading screen then calls OnLoadingEnded, which
// launches the match.
void GameManager::OnPlayButton() {
    ChangePhase(GamePhase::LOADING);
}

void GameManager::OnOpenChestButton() {
    // The shards were paid when the match ended: the chest shows what it gave.
    if (ChestOpeningView* chest = ChestOpeningView::Instance(world())) {
        chest->Play(m_ChestRewards);
    }
}

void GameManager::OnChestCollectButton() {
    // A fresh scene brings a fresh GameManager, which is why the round index, the life counts and
    // the other match state are not reset by hand anywhere.
    world().LoadScene("Game");
}

// The order of the steps counts: the player's level is read before the opponent's is derived from
// it, and both trucks and names exist by the time onGameLoaded is raised.
void GameManager::LoadGame() {
    const SaveManager* save = SaveManager::Instance(world());

    // Matches cycle through the environments in order, one per match played.
    if (m_RawEnviros.empty()) {
        platform::Log::Error("GameManager: no environment in the resource folder \"Enviros\"");
    } else {
        const int runCount = save != nullptr ? save->GetRunCount() : 0;
        const int count = static_cast<int>(m_RawEnviros.size());
        // The second modulo keeps the index in range even for a negative count. With 3
        // environments, run 7 gives 1, and -1 gives -1, then 2, then 2.
        const EnviroData* enviro = m_RawEnviros[static_cast<size_t>(((runCount % count) + count) % count)];
        if (platform::Node* root = platform::Instantiate(enviro->m_EnviroPrefab, node()->scene(), nullptr,
                                                         platform::Vec3{}, platform::Quat::Identity())) {
            m_Enviro = root->GetComponent<Enviro>();
        }
    }

    m_PlayerPseudo = save != nullptr ? save->GetPlayerPseudo().value_or("") : "";
    m_PlayerLevel = save != nullptr ? save->GetPlayerLevel() : 0;

    m_PlayerTruck = CreateTruck<PlayerTruck>(node()->scene(), m_PlayerTruckPrefab, m_PlayerTruckPos,
                                             "m_PlayerTruckPrefab");
    if (PlayerTruck* truck = m_PlayerTruck.get()) {
        m_PlayerDieSubscription = truck->onDie.Subscribe([this] { OnTruckDie(true); });
    }

    const TutoManager* tuto = TutoManager::Instance(world());
    // The same test as IsTutoMatch: the pool of names is used only once the guided match is done.
    m_EnemyPseudo = tuto != nullptr && tuto->IsInGameTutoDone()
                        ? m_PseudosPool.GetRandomString(1, -1, world().random())
                        : "Trainer";

    const AIManager* ai = AIManager::Instance(world());
    // Without an AIManager the opponent simply gets the player's level.
    m_EnemyLevel = ai != nullptr ? ai->GetEnemyLevel(m_PlayerLevel) : m_PlayerLevel;

    m_EnemyTruck =
        CreateTruck<EnemyTruck>(node()->scene(), m_EnemyTruckPrefab, m_EnemyTruckPos, "m_EnemyTruckPrefab");
    if (EnemyTruck* truck = m_EnemyTruck.get()) {
        m_EnemyDieSubscription = truck->onDie.Subscribe([this] { OnTruckDie(false); });
    }

    // The listeners build both decks, the opponent's from its level: the level is set before, the
    // lives are counted after.
    onGameLoaded.Raise();

    // Both sides get as many lives as the player's deck has weapons.
    const int lives = static_cast<int>(PlayerDeck(world()).size());
    m_PlayerLifeCount = lives;
    m_EnemyLifeCount = lives;
    onLivesCounted.Raise();
}

// The common end of both routes into a match, Start's direct one and the loading screen's.
// LoadGame must have run before it, as the round setup that follows places the trucks.
void GameManager::LaunchGame() {
    world().publisher().LevelStarted(m_WinIndex);
    onGameStarted.Raise();
    ChangePhase(GamePhase::ROUND_SETUP);
}

void GameManager::OnLoadingEnded() {
    LaunchGame();
}

// Listeners hear that the old phase has ended before anything of the new one begins. Both end
// events still carry the index of the round they belong to, because EndRoundSequence raises it
// later, after ROUND_ENDING has been entered.
void GameManager::OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase) {
    if (_OldPhase == GamePhase::ROUND_FIGHT) {
        onRoundFightEnded.Raise(m_RoundIndex);
    } else if (_OldPhase == GamePhase::ROUND_SETUP) {
        onRoundSetupEnded.Raise(m_RoundIndex);
    }

    switch (_NewPhase) {
        case GamePhase::PREPARATION:
            break;
        case GamePhase::LOADING: {
            LoadGame();
            // The matchmaking screen plays and calls OnLoadingEnded when it is done: without one the
            // match would never start.
            if (!onLoadingStarted.HasSubscribers()) {
                platform::Log::Error("GameManager: the scene has no LoadingView");
            }
            onLoadingStarted.Raise();
            break;
        }
        case GamePhase::ROUND_SETUP: {
            // The clock and the trucks are put back before the event, so listeners to
            // onRoundSetupStarted see the full time and both trucks upright at their starting
            // places, whatever the last fight did to them.
            m_RemTime = Constants::c_RoundSetupDuration;
            if (PlayerTruck* truck = m_PlayerTruck.get()) {
                truck->node()->SetPosition(m_PlayerTruckPos);
                truck->node()->SetRotation(platform::Quat::Identity());
            }
            if (EnemyTruck* truck = m_EnemyTruck.get()) {
                truck->node()->SetPosition(m_EnemyTruckPos);
                truck->node()->SetRotation(platform::Quat::Identity());
            }
            onRoundSetupStarted.Raise(m_RoundIndex);
            break;
        }
        case GamePhase::ROUND_FIGHT:
            m_IsExtraTime = false;
            m_IsFightPlaying = true;
            // One clock covers both parts of the fight. If the fight were 30 seconds and the extra
            // time 10, it would start at 40, enter extra time once below 10 and run out below 0.
            m_RemTime = Constants::c_RoundFightDuration + Constants::c_RoundFightExtraDuration;
            onRoundFightStarted.Raise(m_RoundIndex);
            break;
        case GamePhase::ROUND_ENDING:
            StartSequence(EndRoundSequence());
            break;
        case GamePhase::SUCCESS:
            PlaySound(world(), SoundEvent::Win);
            EndLevel(true);
            break;
        case GamePhase::FAILURE:
            PlaySound(world(), SoundEvent::Lose);
            EndLevel(false);
            break;
    }
}

// The clock runs only in the round's setup and fight; in other phases m_RemTime keeps its last
// value.
void GameManager::Update() {
    const FSMManager* fsm = FSMManager::Instance(world());
    if (fsm == nullptr) {
        return;
    }
    const GamePhase phase = fsm->CurrentPhase();
    if (phase != GamePhase::ROUND_SETUP && phase != GamePhase::ROUND_FIGHT) {
        return;
    }

    // Scaled time: a paused game freezes the clock.
    m_RemTime -= world().time().delta();

    if (phase == GamePhase::ROUND_FIGHT) {
        // A frame takes at most one of these two steps. If a long frame carries the clock from
        // normal time straight below zero, extra time is entered first and the time-out follows on
        // a later Update.
        if (!m_IsExtraTime && m_RemTime < Constants::c_RoundFightExtraDuration) {
            EnterExtraTime();
        } else if (m_IsExtraTime && m_RemTime < 0.0f) {
            // The clock keeps running through the loser's collapse, but the time-out acts once: the
            // death it causes ends the fight.
            if (m_IsFightPlaying) {
                TimeOut();
            }
            return;
        }
    } else if (m_RemTime < 0.0f) {
        ChangePhase(GamePhase::ROUND_FIGHT);
        return;
    }

    onRoundClockTicked.Raise();
}

// The flag goes up before the modifiers and the event, so Update cannot enter extra time twice in
// one fight and listeners already read IsExtraTime as true.
void GameManager::EnterExtraTime() {
    m_IsExtraTime = true;
    // Every reload is twice as fast until the end of the fight.
    if (PlayerTruck* truck = m_PlayerTruck.get()) {
        truck->ApplyStatModifier(Constants::c_StatCooldownFactor, 0.5f, ModifierType::OVERRIDE);
    }
    if (EnemyTruck* truck = m_EnemyTruck.get()) {
        truck->ApplyStatModifier(Constants::c_StatCooldownFactor, 0.5f, ModifierType::OVERRIDE);
    }
    onExtraTimeStarted.Raise(m_RoundIndex);
}

// The event goes out while both trucks still stand, so listeners hear of the time-out before the
// death that results from it. The comparison uses percentages, so trucks with different full lives
// are judged alike.
void GameManager::TimeOut() {
    onRoundTimeOut.Raise(m_RoundIndex);
    PlayerTruck* player = m_PlayerTruck.get();
    EnemyTruck* enemy = m_EnemyTruck.get();
    if (player == nullptr || enemy == nullptr) {
        return;
    }
    // The weaker truck dies; the player's only when strictly weaker.
    if (player->GetLifePercent() < enemy->GetLifePercent()) {
        player->Die();
    } else {
        // A tie goes to the player: at 40 percent against 40 it is the enemy that dies.
        enemy->Die();
    }
}

// Clearing m_IsFightPlaying comes first: it keeps Update from timing the fight out again while the
// truck collapses.
void GameManager::OnTruckDie(bool _IsPlayer) {
    m_IsFightPlaying = false;
    Truck* truck =
        _IsPlayer ? static_cast<Truck*>(m_PlayerTruck.get()) : static_cast<Truck*>(m_EnemyTruck.get());
    if (truck != nullptr) {
        // The collapse ends later, when this object may be gone with its scene. Holding a Ref
        // instead of `this` lets the callback find that out and do nothing.
        platform::Ref<GameManager> self = this;
        truck->Collapse([self, _IsPlayer] {
            if (GameManager* gameManager = self.get()) {
                gameManager->OnTruckCollapsed(_IsPlayer);
            }
        });
    }
    // The life is not taken until OnTruckCollapsed, so a count of 1 here means the truck is losing
    // its last one. That picks the stronger haptic and sets the event's second argument; the third
    // is true when the player won the round.
    const int lives = _IsPlayer ? m_PlayerLifeCount : m_EnemyLifeCount;
    if (VibrationManager* vibrations = VibrationManager::Instance(world())) {
        if (lives == 1) {
            vibrations->PlayHardHaptic();
        } else {
            vibrations->PlayMediumHaptic();
        }
    }
    onRoundFightCollapse.Raise(m_RoundIndex, lives == 1, !_IsPlayer);
}

// The count drops before onLifeLost is raised, so a listener that reads it gets the new number,
// and EndRoundSequence decides on that number too.
void GameManager::OnTruckCollapsed(bool _IsPlayer) {
    if (_IsPlayer) {
        m_PlayerLifeCount -= 1;
    } else {
        m_EnemyLifeCount -= 1;
    }
    onLifeLost.Raise(_IsPlayer);
    ChangePhase(GamePhase::ROUND_ENDING);
}

// Waits out m_EndRoundDuration, then decides from the lives left. With the player on 1 and the
// enemy on 1, another setup follows; with the enemy on 0 it is SUCCESS. The index is raised before
// the phase change, so the next setup and fight are announced under the new round.
platform::Sequence GameManager::EndRoundSequence() {
    co_await platform::Seconds(m_EndRoundDuration);
    m_RoundIndex += 1;
    if (m_PlayerLifeCount <= 0) {
        ChangePhase(GamePhase::FAILURE);
    } else if (m_EnemyLifeCount > 0) {
        ChangePhase(GamePhase::ROUND_SETUP);
    } else {
        ChangePhase(GamePhase::SUCCESS);
    }
}

// HoldSaves and ReleaseSaves have to stay paired: a return added between them would leave the
// payout held back from the disk. m_IsWon is set first so that listeners to onGameFinished can
// read it.
void GameManager::EndLevel(bool _IsWon) {
    m_IsWon = _IsWon;
    // The match and everything it pays reach the disk in one save, before the analytics say it finished:
    // a crash at any moment loses the whole match or nothing of it.
    SaveManager* save = SaveManager::Instance(world());
    if (save != nullptr) {
        save->HoldSaves();
    }
    // The owners pay the match out (the opponent's balancing, the run and win counts, the league's
    // rewards) and the screens show it: the managers subscribed before the screens.
    onGameFinished.Raise(_IsWon);
    // The chest's shards are paid now, not when it is opened: a chest left shut is not lost.
    LeagueManager* leagues = LeagueManager::Instance(world());
    // With no current league, or no chest screen in the scene to show them, no shards are earned
    // and m_ChestRewards stays empty.
    if (leagues != nullptr && leagues->GetCurrentLeague() != nullptr &&
        ChestOpeningView::Instance(world()) != nullptr) {
        m_ChestRewards = leagues->EarnChestShards(_IsWon);
    }
    if (save != nullptr) {
        save->ReleaseSaves();
    }
    world().publisher().LevelFinished(_IsWon, 0);
}

// Asks the TutoManager on each call instead of remembering the answer from the start of the match,
// so the result follows its state.
bool GameManager::IsTutoMatch() const {
    const TutoManager* tuto = TutoManager::Instance(world());
    return tuto == nullptr || !tuto->IsInGameTutoDone();
}

// ldexp multiplies by two to the power of the round index. With a base of 100 and an offset of 10
// per level, level 3 gives 130 in round 0, 260 in round 1 and 520 in round 2.
float GameManager::GetTruckLife(bool _IsPlayer, int _RoundIndex) const {
    const int level = _IsPlayer ? m_PlayerLevel : m_EnemyLevel;
    // The doubling per round is exact: a power of two.
    return std::ldexp(m_TruckBaseLife + m_TruckLifeOffset * static_cast<float>(level), _RoundIndex);
}

// The reasons act as a set: one that is already held is not added again, so a single ResumeGame
// undoes repeated pauses for it. Time stops with the first reason and stays stopped while others
// are held.
void GameManager::PauseGame(PauseReason _Reason) {
    if (!m_PauseReasons) {
        m_PauseReasons.emplace();
    }
    if (m_PauseReasons->empty()) {
        world().time().SetScale(0.0f);
    }
    if (std::find(m_PauseReasons->begin(), m_PauseReasons->end(), _Reason) == m_PauseReasons->end()) {
        m_PauseReasons->push_back(_Reason);
    }
}

// Pausing for two reasons and resuming one leaves the other in the list, and the game stays frozen
// until that one is resumed as well. The speed returns to m_GameSpeed rather than to whatever the
// scale was before the pause. Resuming a reason that is not held removes nothing.
void GameManager::ResumeGame(PauseReason _Reason) {
    if (!m_PauseReasons) {
        m_PauseReasons.emplace();
    }
    std::erase(*m_PauseReasons, _Reason);
    if (m_PauseReasons->empty()) {
        world().time().SetScale(m_GameSpeed);
    }
}

}  // namespace game
