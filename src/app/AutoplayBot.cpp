/*
 * Plays the game by itself through injected pointer input, one Tick per frame. Each Tick reads the
 * phase and the tutorial state, then moves the running gesture on, waits out a cooldown, or picks
 * a new gesture from the tutorial, the round setup or the buttons on screen. What a gesture
 * achieved is judged after its cooldown by the callback in m_PendingDone, which fills
 * m_FailedDrops so that a refused drop is not repeated in the same setup. The end of a match is
 * noted when its phase appears but returned by Tick once the next game scene runs; UnreportedEnd
 * covers the time between. m_IdleFrames and m_StillFrames measure how long nothing has moved on.
 */
#include "app/AutoplayBot.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string_view>

#include "combat/EnemyTruck.h"
#include "combat/PlayerTruck.h"
#include "combat/WeaponSlot.h"
#include "core/FSMManager.h"
#include "grid/GridGP.h"
#include "grid/GridGPBlock.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPObjectData.h"
#include "grid/GridGPSlot.h"
#include "grid/GridManager.h"
#include "grid/InputManager.h"
#include "match/GameManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "shop/ChoiceBoard.h"
#include "shop/ChoiceItem.h"
#include "shop/ChoiceManager.h"
#include "shop/ChoiceSlot.h"
#include "tutorial/TutoHandUI.h"
#include "tutorial/TutoManager.h"
#include "tutorial/TutoMask.h"
#include "tutorial/TutoStep.h"
#include "tutorial/TutoStep_Upgrade.h"
#include "tutorial/TutoStep_UseBlocks.h"
#include "tutorial/TutoView.h"
#include "ui/RoundSetupView.h"

namespace app {

namespace {

using game::GamePhase;
using platform::Vec2;
using platform::Vec3;

// Frames the pointer travels in a drag, and the most a drag waits over its target before letting go.
constexpr int kDragMoveFrames = 6;
// Counted from the press on frame 0: frames 1 to 6 travel, frames 7 to 23 may wait over the
// target, and frame 24 lets go whether or not the target is ready.
constexpr int kDragMaxFrames = 24;
// Frames to wait after a gesture, so glides and fades settle before the next look.
constexpr int kGestureCooldown = 12;
constexpr int kTapCooldown = 20;
// How often the bot looks at what the screen shows, in frames, and how much slower the still count runs
// on the screens that play by themselves (the fight, the pause after it, the matchmaking).
constexpr int kLookEvery = 15;
constexpr int kSelfRunningSlowdown = 4;
// Sells in one round setup, so that a board of misfits is not sold and bought for ever.
constexpr int kMaxSellsPerRound = 3;

// Buttons the bot prefers when several are up, by a word of their name (lower case).
constexpr std::array<std::string_view, 8> kPreferredButtons = {"collect", "claim", "close", "continue",
                                                               "open",    "ok",    "play",  "next"};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Gives the place in kPreferredButtons of the first word found in the button's or its parent's
// name; lower is better, and 8 means no word matched. A node "Button" under "Collect" becomes
// "button/collect" and ranks 0. Words match anywhere in the text, so "Replay" ranks 6 through
// "play".
int ButtonRank(const platform::Button& button) {
    // A button is often a node called "Button" under one that says what it does ("Collect/Button").
    const platform::Node* parent = button.node()->parent();
    const std::string name = Lower(button.node()->name() + "/" + (parent != nullptr ? parent->name() : ""));
    for (size_t i = 0; i < kPreferredButtons.size(); ++i) {
        if (name.find(kPreferredButtons[i]) != std::string::npos) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(kPreferredButtons.size());
}

// " step "Key", phase Name" of a tutorial step that plays.
template <class Phase>
std::string StepText(const game::TutoStep& step, Phase phase) {
    // The null pointer carries nothing but the enum type, which picks the name table for Phase.
    return " step \"" + step.GetSaveKey() + "\", phase " +
           std::string(RrEnumNames(static_cast<const Phase*>(nullptr)).NameOf(static_cast<int64_t>(phase)));
}

Vec3 WorldPos(const platform::Component& c) {
    return c.node()->position();
}

// ScreenOf relies on all three checks: when this is true it follows the item to its slot without
// testing for null again.
bool IsOnBoard(const game::GridGPObject& piece) {
    const game::ChoiceItem* item = piece.GetChoiceItem();
    return item != nullptr && item->IsAttachedToSlot() && item->GetChoiceSlot() != nullptr;
}

// A piece whose chain reaches a weapon: the grid manager darkens the others.
bool IsPowered(const game::GridGPObject& piece) {
    // A piece without a dark container counts as powered as soon as it is on the grid.
    const platform::Node* dark = piece.GetDarkContainer();
    return piece.IsAttachedToGrid() && (dark == nullptr || !dark->activeSelf());
}

}  // namespace

AutoplayBot::AutoplayBot(platform::World& world) : m_World(world) {}

// Empty when the world has no FSMManager, which the rest of the class takes as "no game scene
// right now".
std::optional<GamePhase> AutoplayBot::Phase() const {
    const game::FSMManager* fsm = game::FSMManager::Instance(m_World);
    if (fsm == nullptr) {
        return std::nullopt;
    }
    return fsm->CurrentPhase();
}

// The end of a match that Tick has not returned yet, for a run that stops before the next match
// begins. Once Tick has noted the end, the stored copy answers; before that, it is worked out from
// the live phase.
std::optional<AutoplayBot::MatchEnd> AutoplayBot::UnreportedEnd() const {
    if (m_BetweenMatches) {
        return m_Ended;
    }
    platform::WorldScope scope(m_World);
    const std::optional<GamePhase> phase = Phase();
    if (phase == GamePhase::SUCCESS || phase == GamePhase::FAILURE) {
        return MatchEnd{phase == GamePhase::SUCCESS, m_LastRoundIndex + 1};
    }
    return std::nullopt;
}

// Call once per frame. Returns a finished match one time, on the first frame where a later phase
// is neither SUCCESS nor FAILURE. The order matters: phase bookkeeping first, then the progress
// counters, then at most one step of a gesture.
std::optional<AutoplayBot::MatchEnd> AutoplayBot::Tick() {
    platform::WorldScope scope(m_World);
    const std::optional<GamePhase> phase = Phase();
    const bool finished = phase == GamePhase::SUCCESS || phase == GamePhase::FAILURE;
    std::optional<MatchEnd> ended;
    if (phase != m_LastPhase) {
        m_IdleFrames = 0;
        // A new setup changes the board, so drops refused earlier may be tried again and the sell
        // allowance starts afresh.
        if (phase == GamePhase::ROUND_SETUP) {
            m_FailedDrops.clear();
            m_SellsThisRound = 0;
        }
    }
    m_LastPhase = phase;
    if (const game::GameManager* game = game::GameManager::Instance(m_World);
        game != nullptr && (phase == GamePhase::ROUND_SETUP || phase == GamePhase::ROUND_FIGHT)) {
        // Kept up to date only in setup and fight, so the value of the last round is still there
        // when the match ends. The index counts from 0: index 2 is reported as 3.
        m_LastRoundIndex = game->GetRoundIndex();
    }
    // m_BetweenMatches makes this happen once per match, although the finished phase lasts many
    // frames.
    if (finished && !m_BetweenMatches) {
        m_BetweenMatches = true;
        m_Ended = MatchEnd{phase == GamePhase::SUCCESS, m_LastRoundIndex + 1};
    } else if (m_BetweenMatches && phase && !finished) {
        // A fresh game scene: the last match is behind us, with everything it gave.
        m_BetweenMatches = false;
        // The branch needs a phase, so frames without a game scene keep the result back until the
        // next scene is up.
        ended = m_Ended;
        m_LastRoundIndex = 0;
    }

    // In the tutorial only a change on the overlay is progress, whatever the bot does: a drag it
    // refuses, tried again and again, is not.
    const bool tutorial = IsTutorialOn();
    // Empty outside the tutorial, so the first tutorial frame differs from m_Tutorial and starts
    // the idle count at 0.
    std::optional<std::string> shown =
        tutorial ? std::optional<std::string>(DescribeTutorial()) : std::nullopt;
    if (tutorial) {
        m_IdleFrames = shown != m_Tutorial ? 0 : m_IdleFrames + 1;
    }
    m_Tutorial = std::move(shown);

    // No phase counts as waiting too: a game scene that fails to appear then adds to the idle and
    // still counts instead of passing for play.
    const bool waitsForUs = !phase || (*phase != GamePhase::ROUND_FIGHT &&
                                       *phase != GamePhase::ROUND_ENDING && *phase != GamePhase::LOADING);
    LookAtScreen(phase, waitsForUs);

    // A running gesture has the frame to itself; nothing new is decided until the pointer is up.
    if (m_Gesture) {
        StepGesture();
        if (!tutorial) {
            m_IdleFrames = 0;
        }
        return ended;
    }
    // Idle frames outside the tutorial stand still here, neither reset nor counted. After a tap,
    // 20 calls end here and the next one decides again.
    if (m_Cooldown > 0) {
        --m_Cooldown;
        return ended;
    }
    if (m_PendingDone) {
        // What came of the last gesture is on the scene now.
        std::function<void()> done = std::move(m_PendingDone);
        // A moved-from std::function is left in an unspecified state, so it is emptied by hand;
        // otherwise the same callback might run again on the next free frame.
        m_PendingDone = nullptr;
        done();
    }
    if (tutorial) {
        FollowTutorial();
    } else if (phase) {
        Decide(*phase);
    }
    // Decisions only fill m_Gesture. Its first step follows at once, so the press goes out on the
    // frame of the decision.
    const bool acted = m_Gesture.has_value();
    if (!tutorial) {
        m_IdleFrames = acted || !waitsForUs ? 0 : m_IdleFrames + 1;
    }
    if (acted) {
        StepGesture();
    }
    return ended;
}

// Compares a text of the screen with the one of the last look and counts the frames it stayed the
// same. Unlike m_IdleFrames, this count is not reset by the bot's own gestures: taps that change
// nothing still add up.
void AutoplayBot::LookAtScreen(std::optional<GamePhase> phase, bool waitsForUs) {
    if (++m_SinceLook < kLookEvery) {
        return;
    }
    m_SinceLook = 0;
    std::string shown = DescribeScreen();
    if (phase == GamePhase::ROUND_SETUP) {
        // What the bot changes while it plays: the pieces, where they are, their levels.
        if (const game::GridManager* grid = game::GridManager::Instance(m_World)) {
            for (const auto& ref : grid->GetObjects()) {
                if (const game::GridGPObject* piece = ref.get()) {
                    // The address serves only to tell pieces apart, so that two pieces with the
                    // same level and place do not read as one.
                    shown += "; piece " + std::to_string(reinterpret_cast<std::uintptr_t>(piece)) +
                             " level " + std::to_string(piece->GetMergeLevel()) +
                             (piece->IsAttachedToGrid() ? " on the grid"
                              : IsOnBoard(*piece)       ? " on the board"
                                                        : "");
                }
            }
        }
    }
    if (const game::GameManager* game = game::GameManager::Instance(m_World)) {
        // What a fight changes: the trucks' lives.
        if (const game::PlayerTruck* truck = game->GetPlayerTruck()) {
            shown += "; player life " + std::to_string(truck->GetLife());
        }
        if (const game::EnemyTruck* truck = game->GetEnemyTruck()) {
            shown += "; enemy life " + std::to_string(truck->GetLife());
        }
    }
    if (shown != m_Shown) {
        m_Shown = std::move(shown);
        m_StillFrames = 0;
    } else {
        // The division is between integers: a look adds 15 frames on a screen that waits for the
        // bot and 15 / 4 = 3 on one that plays by itself.
        m_StillFrames += waitsForUs ? kLookEvery : kLookEvery / kSelfRunningSlowdown;
    }
}

// Either sign is enough: a step may play before its overlay is up, and an overlay may still show
// when no step plays. Both must be over before the bot plays freely.
bool AutoplayBot::IsTutorialOn() const {
    const game::TutoManager* tutorial = game::TutoManager::Instance(m_World);
    const game::TutoView* view = game::TutoView::Instance(m_World);
    return (tutorial != nullptr && tutorial->IsPlayingTuto()) || (view != nullptr && view->IsVisible());
}

// Does what the overlay asks for, in a fixed order: the validation button, then a mask that takes
// the tap, then a hand that shows a drag. Returns whether a gesture was started.
bool AutoplayBot::FollowTutorial() {
    const game::TutoView* view = game::TutoView::Instance(m_World);
    if (view == nullptr || !view->IsVisible()) {
        // The step has not put its overlay up yet.
        return false;
    }
    // While the validation button is up, nothing else is tried, even if the button cannot be
    // pressed yet; the next free frame asks again.
    if (view->IsValidationButtonEnabled()) {
        const platform::Button* button = view->GetValidationButton();
        const auto at = button != nullptr ? ButtonCenter(*button) : std::nullopt;
        if (at) {
            Tap(*at);
        }
        return at.has_value();
    }
    for (const platform::Ref<game::TutoMask>& mask : view->GetMasks()) {
        if (mask && mask->IsButtonEnabled()) {
            Tap(mask->GetScreenRect().center());
            return true;
        }
    }
    // Hands that show a tap are passed over; taps are made through the masks above.
    for (const platform::Ref<game::TutoHandUI>& hand : view->GetHands()) {
        if (!hand || !hand->IsPlaying() ||
            hand->GetInteraction() != game::TutoHandUI::InteractionType::MOVE) {
            continue;
        }
        const Vec3 from = hand->GetFromScreenPos();
        platform::Ref<game::TutoHandUI> shows = hand;
        Drag(
            {from.x, from.y},
            [shows]() -> std::optional<Vec2> {
                // The end point is read anew each frame, so the drag follows a hand whose target
                // moves. When the hand is gone, the empty result makes StepGesture lift the
                // pointer.
                if (!shows) {
                    return std::nullopt;
                }
                const Vec3 to = shows->GetToScreenPos();
                return Vec2{to.x, to.y};
            },
            [this]() {
                // Let go once the held piece shows where it would go.
                const game::InputManager* in = game::InputManager::Instance(m_World);
                // With nothing held there is nothing to wait for, so that also counts as ready and
                // the pointer does not linger until the frame limit.
                return in == nullptr || !in->IsHolding() || in->GetGridSlotTarget() != nullptr ||
                       in->GetGridMergeTarget() != nullptr;
            },
            {});
        return true;
    }
    // Between two phases.
    return false;
}

// Tick compares this text from frame to frame and takes each difference as progress. Anything that
// changes by itself, such as a timer, must stay out of it, or a stuck tutorial would look alive.
std::string AutoplayBot::DescribeTutorial() const {
    std::string text = "tutorial";
    if (const game::TutoManager* tutorial = game::TutoManager::Instance(m_World)) {
        if (const game::TutoStep_UseBlocks* step = tutorial->GetUseBlocks();
            step != nullptr && step->IsPlaying()) {
            text += StepText(*step, step->GetPhase());
        }
        if (const game::TutoStep_Upgrade* step = tutorial->GetUpgrade();
            step != nullptr && step->IsPlaying()) {
            text += StepText(*step, step->GetPhase());
        }
    }
    const game::TutoView* view = game::TutoView::Instance(m_World);
    if (view == nullptr || !view->IsVisible()) {
        return text + ", overlay hidden";
    }
    int taking = 0;
    for (const platform::Ref<game::TutoMask>& mask : view->GetMasks()) {
        taking += mask && mask->IsButtonEnabled() ? 1 : 0;
    }
    std::string hands;
    for (const platform::Ref<game::TutoHandUI>& hand : view->GetHands()) {
        if (hand && hand->IsPlaying()) {
            hands +=
                std::string(hands.empty() ? "" : ", ") +
                (hand->GetInteraction() == game::TutoHandUI::InteractionType::MOVE ? "moving" : "tapping");
        }
    }
    return text + ", overlay says \"" + view->GetTutoText() + "\", validation button " +
           (view->IsValidationButtonEnabled() ? "up" : "hidden") + ", " +
           std::to_string(view->GetMasks().size()) + " mask(s) (" + std::to_string(taking) +
           " taking the tap), hands: " + (hands.empty() ? "none" : hands);
}

// The phases left out are the ones that play by themselves, the same three as in Tick's
// waitsForUs. The end screens of a match go through TryButtons like the menus.
void AutoplayBot::Decide(GamePhase phase) {
    if (phase == GamePhase::ROUND_SETUP) {
        PlaySetup();
        return;
    }
    if (phase != GamePhase::ROUND_FIGHT && phase != GamePhase::ROUND_ENDING && phase != GamePhase::LOADING) {
        TryButtons(false);
    }
}

// Tries the moves from best to last resort: merge, place, buy, sell, then the remaining buttons,
// with the fight button among them. So the fight starts when the pieces and the shop offer nothing
// more to do.
bool AutoplayBot::PlaySetup() {
    const game::InputManager* input = game::InputManager::Instance(m_World);
    if (input == nullptr || !input->IsPlaying() || input->IsHolding()) {
        // A popup or the tutorial may hold the hand: whatever button is up comes first.
        return TryButtons(false);
    }
    if (TryMerge() || TryPlace()) {
        return true;
    }
    const game::ChoiceManager* shop = game::ChoiceManager::Instance(m_World);
    const game::RoundSetupView* view = game::RoundSetupView::Instance(m_World);
    // A buy button that is covered or disabled has no center, and the choice falls through to
    // selling and the other buttons.
    if (shop != nullptr && view != nullptr && shop->CanBuy() && view->GetBuyButton() != nullptr) {
        if (const auto at = ButtonCenter(*view->GetBuyButton())) {
            Tap(*at);
            return true;
        }
    }
    if (TrySell()) {
        return true;
    }
    return TryButtons(true);
}

// Looks for two pieces with the same key and merge level and drags one onto the other. The source
// comes from the board in the first pass and from the grid in the second; the target may be on
// either.
bool AutoplayBot::TryMerge() {
    const game::GridManager* grid = game::GridManager::Instance(m_World);
    if (grid == nullptr) {
        return false;
    }
    const auto& objects = grid->GetObjects();
    // A piece from the board first: it frees a board slot and leaves the chains as they are.
    for (const bool fromBoard : {true, false}) {
        for (const auto& ref : objects) {
            game::GridGPObject* a = ref.get();
            if (a == nullptr || a->GetData() == nullptr || IsOnBoard(*a) != fromBoard ||
                (!fromBoard && !a->IsAttachedToGrid())) {
                continue;
            }
            for (const auto& otherRef : objects) {
                game::GridGPObject* b = otherRef.get();
                if (b == nullptr || b == a || b->GetData() == nullptr ||
                    b->GetData()->m_Key != a->GetData()->m_Key || b->GetMergeLevel() != a->GetMergeLevel() ||
                    (!IsOnBoard(*b) && !b->IsAttachedToGrid()) || m_FailedDrops.count({a, b}) != 0) {
                    continue;
                }
                const auto from = ScreenOf(*a);
                // Both points are needed before the drag starts; they are missing when there is no
                // main camera.
                if (!from || !ScreenOf(*b)) {
                    continue;
                }
                platform::Ref<game::GridGPObject> target(b);
                platform::Ref<game::GridGPObject> source(a);
                Drag(
                    *from, [this, target]() { return target ? ScreenOf(*target) : std::nullopt; },
                    [this, target]() {
                        const game::InputManager* in = game::InputManager::Instance(m_World);
                        return in != nullptr && target && in->GetGridMergeTarget() == target.get();
                    },
                    [this, source, a, b]() {
                        // Runs after the cooldown. A source that still exists was not merged away,
                        // so the pair is skipped until the next setup. The raw pointers a and b
                        // are only keys here and are not followed, since either piece may be gone.
                        if (source) {
                            m_FailedDrops.insert({a, b});
                        }
                    });
                return true;
            }
        }
    }
    return false;
}

// Returns -1 when the piece does not fit, 0 when it fits but no chain reaches it, else the
// strength of the best covered cell minus the row. An entry cell in row 2 gives 98, a cell under a
// powered piece in row 1 gives 49. With rows below 50, entry cells stay ahead and both kinds stay
// above 0.
int AutoplayBot::CellScore(const game::GridGPSlot& cell, const game::GridGPObject& piece) const {
    // A cell is worth having when a chain reaches it: a weapon's entry cell, or the cell under a
    // powered piece. Higher cells come first among equals.
    std::vector<platform::Ref<game::GridGPSlot>> covered;
    // CanAttachTo takes a non-const slot, hence the cast; the cells the piece would cover come
    // back in `covered`.
    if (!piece.CanAttachTo(const_cast<game::GridGPSlot*>(&cell), {}, covered)) {
        return -1;
    }
    std::vector<platform::Vec2Int> entries;
    if (const game::GameManager* game = game::GameManager::Instance(m_World)) {
        if (const game::PlayerTruck* truck = game->GetPlayerTruck()) {
            for (const auto& slot : truck->GetWeaponSlots()) {
                // Entries of slots without a weapon are left out: a chain that starts there would
                // feed nothing.
                if (slot && slot->IsBusy()) {
                    entries.push_back(slot->GetEntryCoords());
                }
            }
        }
    }
    int best = 0;
    for (const auto& ref : covered) {
        const game::GridGPSlot* c = ref.get();
        if (c == nullptr) {
            continue;
        }
        int score = 0;
        if (std::find(entries.begin(), entries.end(), c->GetCoords()) != entries.end()) {
            score = 100;
        } else if (const game::GridGPSlot* above = c->GetLink(game::GridDirection::TOP);
                   above != nullptr && above->IsBusy()) {
            // The cell above may hold some other kind of entity; the cast then gives null and the
            // cell earns nothing.
            const auto* owner = dynamic_cast<const game::GridGPObject*>(above->GetEntity());
            if (owner != nullptr && IsPowered(*owner)) {
                score = 50;
            }
        }
        best = std::max(best, score);
    }
    return best > 0 ? best - cell.GetCoords().y : 0;
}

// Scores each board piece on each free cell of the player's grid and drags the best pair. Pairs
// that failed in this setup are skipped, so a refusal leads to the next best choice.
bool AutoplayBot::TryPlace() {
    const game::GridManager* grid = game::GridManager::Instance(m_World);
    const game::GridGP* board = grid != nullptr ? grid->GetPlayerGrid() : nullptr;
    if (board == nullptr) {
        return false;
    }
    game::GridGPObject* bestPiece = nullptr;
    game::GridGPSlot* bestCell = nullptr;
    int bestScore = 0;
    for (const auto& ref : grid->GetObjects()) {
        game::GridGPObject* piece = ref.get();
        if (piece == nullptr || !IsOnBoard(*piece)) {
            continue;
        }
        const platform::Vec2Int size = board->GetSize();
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                game::GridGPSlot* cell = board->GetSlot({x, y});
                if (cell == nullptr || cell->IsBusy() || m_FailedDrops.count({piece, cell}) != 0) {
                    continue;
                }
                const int score = CellScore(*cell, *piece);
                // Starting from 0 with a strict comparison drops cells that do not fit or get no
                // power. Among equal scores the first found stays: the earlier piece, then the
                // lower y, then the lower x.
                if (score > bestScore) {
                    bestScore = score;
                    bestPiece = piece;
                    bestCell = cell;
                }
            }
        }
    }
    if (bestPiece == nullptr) {
        return false;
    }
    const auto from = ScreenOf(*bestPiece);
    if (!from) {
        return false;
    }
    platform::Ref<game::GridGPObject> piece(bestPiece);
    platform::Ref<game::GridGPSlot> cell(bestCell);
    // Plain addresses for m_FailedDrops; whether the piece still exists is asked through the Ref.
    const void* pieceKey = bestPiece;
    const void* cellKey = bestCell;
    Drag(
        *from,
        [this, piece, cell]() -> std::optional<Vec2> {
            // The held piece's root follows the pointer: aim so that its main block lands on the cell.
            if (!piece || !cell) {
                return std::nullopt;
            }
            const game::GridGPBlock* main = piece->GetMainBlock();
            // The offset from the root to the main block is taken off the cell's position: with
            // the main block 1 to the right of the root and the cell at x = 3, the root is aimed
            // at x = 2. It is measured each frame, as the held piece moves.
            const Vec3 offset = main != nullptr ? WorldPos(*main) - WorldPos(*piece) : Vec3{};
            const Vec3 target = WorldPos(*cell);
            return ToScreen(target.x - offset.x, target.y - offset.y, 0.0f);
        },
        [this, cell]() {
            const game::InputManager* in = game::InputManager::Instance(m_World);
            return in != nullptr && cell && in->GetGridSlotTarget() == cell.get();
        },
        [this, piece, pieceKey, cellKey]() {
            // Only a piece that exists and is still off the grid marks the pair as failed.
            if (piece && !piece->IsAttachedToGrid()) {
                m_FailedDrops.insert({pieceKey, cellKey});
            }
        });
    return true;
}

// Makes room when the board is full, so that the shop has a free slot to fill again. Does nothing
// while a slot is free, once the allowance of the round is used up, or without a sell zone.
bool AutoplayBot::TrySell() {
    const game::ChoiceManager* shop = game::ChoiceManager::Instance(m_World);
    const game::GridManager* grid = game::GridManager::Instance(m_World);
    game::ChoiceBoard* board = shop != nullptr ? shop->GetBoard() : nullptr;
    if (board == nullptr || grid == nullptr || board->HasFreeSlot() ||
        m_SellsThisRound >= kMaxSellsPerRound || board->GetSellContainer() == nullptr) {
        return false;
    }
    // The weakest piece on the board goes.
    game::GridGPObject* weakest = nullptr;
    for (const auto& ref : grid->GetObjects()) {
        game::GridGPObject* piece = ref.get();
        // The strict comparison keeps the first piece found among those with the same level.
        if (piece != nullptr && IsOnBoard(*piece) &&
            (weakest == nullptr || piece->GetMergeLevel() < weakest->GetMergeLevel())) {
            weakest = piece;
        }
    }
    const auto from = weakest != nullptr ? ScreenOf(*weakest) : std::nullopt;
    if (!from) {
        return false;
    }
    // Counted when the drag starts, not when the sale succeeds, so a sale that is refused again
    // and again also ends after three tries.
    ++m_SellsThisRound;
    platform::Ref<platform::Node> zone(board->GetSellContainer());
    Drag(
        *from,
        [this, zone]() -> std::optional<Vec2> {
            if (!zone) {
                return std::nullopt;
            }
            const Vec3 p = zone->position();
            return ToScreen(p.x, p.y, p.z);
        },
        [this]() {
            const game::InputManager* in = game::InputManager::Instance(m_World);
            return in != nullptr && in->IsSellTarget();
        },
        {});
    return true;
}

// Taps the pressable button with the best ButtonRank; among equals the first found wins. The buy
// button is left to PlaySetup, which asks the shop first, and the fight button takes part only
// when `setupButtons` is true.
bool AutoplayBot::TryButtons(bool setupButtons) {
    const game::RoundSetupView* view = game::RoundSetupView::Instance(m_World);
    const platform::Button* buy = view != nullptr ? view->GetBuyButton() : nullptr;
    const platform::Button* fight = view != nullptr ? view->GetFightButton() : nullptr;
    const platform::Button* chosen = nullptr;
    Vec2 at;
    for (const platform::Button* button : m_World.scene().FindObjectsOfType<platform::Button>()) {
        if ((button == buy) || (button == fight && !setupButtons)) {
            continue;
        }
        const auto center = ButtonCenter(*button);
        if (!center) {
            continue;
        }
        if (chosen == nullptr || ButtonRank(*button) < ButtonRank(*chosen)) {
            chosen = button;
            at = *center;
        }
    }
    if (chosen == nullptr) {
        return false;
    }
    Tap(at);
    return true;
}

// The point to tap, or empty when a tap would not reach the button: it is inactive, not
// interactable, has no rectangle or lies under something else. Callers take empty as "not now" and
// look further.
std::optional<Vec2> AutoplayBot::ButtonCenter(const platform::Button& button) const {
    if (!button.node()->activeInHierarchy() || !button.IsInteractable()) {
        return std::nullopt;
    }
    const platform::RectTransform* rect = button.node()->GetComponent<platform::RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    const Vec2 center = rect->screenRect().center();
    // Only what a finger there would press: the button itself must be the topmost target.
    const auto hit = platform::UiSystem::Of(m_World).Raycast(center);
    // A button behind a popup fails here, which makes the bot deal with the popup first.
    if (!hit || hit->handler != static_cast<const platform::Component*>(&button)) {
        return std::nullopt;
    }
    return center;
}

std::optional<Vec2> AutoplayBot::ScreenOf(const game::GridGPObject& piece) const {
    // A board piece is picked up through its slot; a grid piece through its main block.
    if (IsOnBoard(piece)) {
        const Vec3 p = WorldPos(*piece.GetChoiceItem()->GetChoiceSlot());
        return ToScreen(p.x, p.y, p.z);
    }
    const game::GridGPBlock* main = piece.GetMainBlock();
    // Without a main block, the piece's own position stands in.
    const Vec3 p = main != nullptr ? WorldPos(*main) : WorldPos(piece);
    return ToScreen(p.x, p.y, p.z);
}

// Empty without a main camera. Before a drag that prevents it; during one it ends the gesture,
// because StepGesture lets go when the target is lost.
std::optional<Vec2> AutoplayBot::ToScreen(float x, float y, float z) const {
    const platform::Camera* camera = platform::Camera::MainOf(m_World);
    if (camera == nullptr) {
        return std::nullopt;
    }
    const Vec3 s = camera->WorldToScreenPoint({x, y, z});
    return Vec2{s.x, s.y};
}

// A gesture with no travel and a target that is ready at once: press on frame 0, release at the
// same point on frame 1. The travel length of 0 is also how StepGesture tells a tap from a drag.
void AutoplayBot::Tap(Vec2 at) {
    m_Gesture = Gesture{at, [at]() { return std::optional<Vec2>(at); }, []() { return true; }, {}, 0, 0, 1};
}

// `to` is asked on each frame after the press, `ready` once the travel is over, and `done` runs
// after the cooldown. The callbacks outlive the caller, so they must hold their own Refs rather
// than references to its locals.
void AutoplayBot::Drag(Vec2 from, std::function<std::optional<Vec2>()> to, std::function<bool()> ready,
                       std::function<void()> done) {
    m_Gesture =
        Gesture{from, std::move(to), std::move(ready), std::move(done), 0, kDragMoveFrames, kDragMaxFrames};
}

// Sends the pointer event of one frame. m_Gesture must be set; it is emptied on the frame that
// lifts the pointer.
void AutoplayBot::StepGesture() {
    Gesture& g = *m_Gesture;
    platform::Input& input = m_World.input();
    const int frame = g.frame++;
    if (frame == 0) {
        input.InjectPointerDown(g.from);
        return;
    }
    const std::optional<Vec2> to = g.to();
    if (!to) {
        input.InjectPointerUp();
    } else if (frame <= g.moveFrames) {
        // Frame 3 of 6 gives 0.5, halfway, and frame 6 gives 1, exactly on the target. As the
        // target is read each frame, a moving one bends the path but is still met.
        const float t = static_cast<float>(frame) / static_cast<float>(g.moveFrames);
        input.InjectPointerMove(g.from + (*to - g.from) * t);
        // Holding still over the target gives the game time to recognize it. After the last frame
        // the pointer is lifted there anyway, and the callback finds out whether the drop was
        // taken.
        return;
    } else if (!g.ready() && frame < g.maxFrames) {
        input.InjectPointerMove(*to);
        return;
    } else {
        input.InjectPointerUp(*to);
    }
    // The outcome is known a frame later; the cooldown covers it.
    const bool wasTap = g.moveFrames == 0;
    // Taken out before the reset, because `g` refers into m_Gesture and is dead after it. The
    // callback is kept also when the target was lost on the way, so a broken-off drag is judged as
    // well.
    std::function<void()> done = std::move(g.done);
    m_Gesture.reset();
    m_Cooldown = wasTap ? kTapCooldown : kGestureCooldown;
    m_PendingDone = std::move(done);
}

// The phase, the active buttons with their parents' names, and the tutorial when one is on.
// Buttons that cannot be pressed are listed and marked, so a button that becomes interactable
// changes the text and LookAtScreen sees movement.
std::string AutoplayBot::DescribeScreen() const {
    const std::optional<GamePhase> phase = Phase();
    std::string text = "phase ";
    text +=
        phase ? std::string(
                    RrEnumNames(static_cast<const GamePhase*>(nullptr)).NameOf(static_cast<int64_t>(*phase)))
              : std::string("none (no game scene)");
    std::string buttons;
    for (const platform::Button* button : m_World.scene().FindObjectsOfType<platform::Button>()) {
        if (button->node()->activeInHierarchy()) {
            const platform::Node* parent = button->node()->parent();
            buttons += (buttons.empty() ? "" : ", ") +
                       (parent != nullptr ? parent->name() + "/" : std::string()) + button->node()->name() +
                       (button->IsInteractable() ? "" : " (not interactable)");
        }
    }
    text += ", buttons up: " + (buttons.empty() ? "none" : buttons);
    if (IsTutorialOn()) {
        text += "; " + DescribeTutorial();
    }
    return text;
}

}  // namespace app
