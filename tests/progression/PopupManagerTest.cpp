// The queue of announcements shown in the information popup: nothing shows before the game's
// initialisation starts, then one popup at a time, each waiting for its OK, with every display and
// close reported in order.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "match/GameManager.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "progression/PopupManager.h"
#include "support/TestWorld.h"
#include "ui/InfoPopup.h"
#include "ui/NewLeagueUI.h"
#include "ui/NewShardableUI.h"

namespace game {
namespace {

// Checks the popup queue from registration to the last close, on a scene with just the game
// manager, the popup manager and the popup. A test registers popups, raises the initialisation
// event by hand and presses OK, while the fixture records each report of onPopupDisplay. The order
// of these calls matters: before the event a registration only waits, and after it the first one
// shows at once.
constexpr const char* kScene = R"({
  "name": "Root",
  "children": [
    {"name": "GameManager", "components": [{"type": "GameManager"}]},
    {"name": "PopupManager", "components": [{"type": "PopupManager",
      "m_NewLeagueUIPrefab": "@prefabs/ui/new_league", "m_NewShardableUIPrefab": "@prefabs/ui/new_shardable"}]},
    {"name": "Popup", "components": [
      {"type": "RectTransform"}, {"type": "CanvasGroup"},
      {"type": "InfoPopup", "m_Group": "Popup:CanvasGroup", "m_HeaderContainer": "Popup/Header",
       "m_HeaderText": "Popup/Header/Label:Text", "m_Container": "Popup/Content:RectTransform"}],
     "children": [
      {"name": "Header", "components": [{"type": "RectTransform"}],
       "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
      {"name": "Content", "components": [{"type": "RectTransform"}]}]}
  ]
})";

using Display = std::tuple<PopupType, bool, bool>;

class PopupManagerTest : public ::testing::Test {
protected:
    // Subscribes before a test registers anything, so events holds the full history from the first
    // report on. An entry is the popup type, whether it is shown, and whether it was the last.
    void SetUp() override {
        tw.Build(kScene);
        popups = PopupManager::Instance(tw.world());
        info = InfoPopup::Instance(tw.world());
        ASSERT_NE(popups, nullptr);
        ASSERT_NE(info, nullptr);
        sub = popups->onPopupDisplay.Subscribe(
            [this](PopupType t, bool shown, bool last) { events.emplace_back(t, shown, last); });
    }
    // Raises the event directly, so the queue can be tested without running a real match start.
    void InitStarted() { GameManager::Instance(tw.world())->onInitStarted.Raise(); }
    // Reads the label through IconLabelUI, which works for both the weapon and the league content.
    // An empty popup gives an empty string and not a null access.
    std::string ContentText() const {
        const platform::Node* content = info->GetContent();
        if (content == nullptr) {
            return "";
        }
        return content->GetComponent<IconLabelUI>()->GetNameText()->text();
    }

    test::TestWorld tw;
    PopupManager* popups = nullptr;
    InfoPopup* info = nullptr;
    std::vector<Display> events;
    // Declared last and therefore destroyed first, ahead of the events list its callback writes to
    // and the world it listens in.
    platform::Subscription sub;
};

// Registers two popups of different kinds before initialisation, so the test covers the waiting,
// the first-in first-out order and the change of content in one run.
TEST_F(PopupManagerTest, QueuedPopupsWaitForInitThenShowOneAtATime) {
    popups->RegisterNewShardablePopup("New Weapon", "Harpoon", nullptr);
    popups->RegisterNewLeaguePopup("Silver", nullptr);
    EXPECT_FALSE(info->IsVisible()) << "nothing shows before the game's initialisation starts";
    EXPECT_FALSE(popups->IsDisplayingPopup());
    EXPECT_TRUE(events.empty());

    InitStarted();
    EXPECT_TRUE(info->IsVisible());
    EXPECT_TRUE(popups->IsDisplayingPopup());
    EXPECT_EQ(ContentText(), "Harpoon");
    EXPECT_TRUE(info->node()->Find("Header")->activeSelf());
    EXPECT_EQ(info->node()->Find("Header/Label")->GetComponent<platform::Text>()->text(), "New Weapon");
    EXPECT_EQ(events, (std::vector<Display>{{PopupType::NEW_SHARDABLE, true, false}}));

    // Closing the first shows the second at once: displaying all the way through.
    bool displayingAtEveryEvent = true;
    // Watches from inside the notifications, where a brief gap between two popups would show up.
    // Only a report flagged as last may find nothing on display.
    platform::Subscription watch = popups->onPopupDisplay.Subscribe([&](PopupType, bool, bool last) {
        displayingAtEveryEvent = displayingAtEveryEvent && (last || popups->IsDisplayingPopup());
    });
    info->OnOkButton();
    EXPECT_TRUE(popups->IsDisplayingPopup());
    EXPECT_TRUE(displayingAtEveryEvent);
    EXPECT_EQ(ContentText(), "You've Reached the Silver League!");
    // The league popup has no header text, so the header left by the weapon popup has to be hidden
    // again.
    EXPECT_FALSE(info->node()->Find("Header")->activeSelf());

    info->OnOkButton();
    EXPECT_FALSE(popups->IsDisplayingPopup());
    // Listeners depend on this sequence. The second popup is reported as shown before any close is
    // reported, both closing entries carry NEW_LEAGUE, and only the final entry has its last flag
    // set.
    EXPECT_EQ(events, (std::vector<Display>{{PopupType::NEW_SHARDABLE, true, false},
                                            {PopupType::NEW_LEAGUE, true, false},
                                            {PopupType::NEW_LEAGUE, false, false},
                                            {PopupType::NEW_LEAGUE, false, true}}));
    EXPECT_EQ(popups->GetPendingPopupCount(), 0u);

    // Further closes of the popup (it hides itself) move nothing.
    info->OnOkButton();
    EXPECT_EQ(events.size(), 4u);
}

// Starting with an empty queue raises no report and opens no popup; it only lets later
// registrations show without waiting.
TEST_F(PopupManagerTest, AfterInitARegistrationShowsAtOnceAndAnEmptyQueueShowsNothing) {
    InitStarted();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(info->IsVisible());

    popups->RegisterNewLeaguePopup("Gold", nullptr);
    EXPECT_TRUE(info->IsVisible());
    EXPECT_EQ(ContentText(), "You've Reached the Gold League!");
    // A second one waits behind the first.
    popups->RegisterNewShardablePopup("New Weapon", "Mortar", nullptr);
    EXPECT_EQ(ContentText(), "You've Reached the Gold League!");
    // The count includes the popup on display, so one shown and one waiting make 2. The waiting
    // one has raised no report yet, which is why events still holds a single entry.
    EXPECT_EQ(popups->GetPendingPopupCount(), 2u);
    EXPECT_EQ(events.size(), 1u);
}

}  // namespace
}  // namespace game
