/*
 * Exercises an event whose handlers are held alive by subscription tokens. Handlers append to a
 * shared vector or bump a counter, so comparing it after a raise shows both who ran and in what
 * order. The later cases change the handler list while a raise is in progress, raise from inside a
 * handler, and let a token outlive its event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/scene/Event.h"

using platform::Event;
using platform::Subscription;

TEST(EventTest, HandlersRunInSubscriptionOrderAndTokensUnsubscribe) {
    Event<int> ev;
    std::vector<int> calls;
    Subscription a = ev.Subscribe([&](int v) { calls.push_back(v); });
    Subscription b = ev.Subscribe([&](int v) { calls.push_back(v * 10); });
    ev.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 20}));
    a.Reset();
    ev.Raise(3);
    EXPECT_EQ(calls, (std::vector<int>{2, 20, 30}));
    EXPECT_EQ(ev.SubscriberCount(), 1u);
    { Subscription moved = std::move(b); }
    // Moving the token hands the subscription to the inner scope, whose closing brace destroys it
    // and so unsubscribes the last handler.
    EXPECT_FALSE(ev.HasSubscribers());
}

TEST(EventTest, AFirstSubscriberRunsBeforeTheOthersAndItsTokenUnsubscribes) {
    Event<int> ev;
    std::vector<int> calls;
    Subscription later = ev.Subscribe([&](int v) { calls.push_back(v); });
    Subscription first = ev.SubscribeFirst([&](int v) { calls.push_back(-v); });
    ev.Raise(4);
    EXPECT_EQ(calls, (std::vector<int>{-4, 4}));
    first.Reset();
    ev.Raise(5);
    EXPECT_EQ(calls, (std::vector<int>{-4, 4, 5}));
    // Asked during a raise, it waits for the next raise like any new handler.
    std::vector<Subscription> subs;
    subs.push_back(ev.Subscribe([&](int) {
        // The size is 1 only on the first call, so the raise of 7 does not add a second extra
        // handler.
        if (subs.size() == 1) {
            subs.push_back(ev.SubscribeFirst([&](int v) { calls.push_back(v * 100); }));
        }
    }));
    ev.Raise(6);
    EXPECT_EQ(calls, (std::vector<int>{-4, 4, 5, 6}));
    ev.Raise(7);
    EXPECT_EQ(calls, (std::vector<int>{-4, 4, 5, 6, 7, 700}));
}

TEST(EventTest, SubscribingDuringARaiseWaitsForTheNextRaise) {
    Event<> ev;
    std::vector<Subscription> subs;
    int late = 0;
    // Each raise adds one more counter. The second raise runs the one added by the first, while
    // the one it adds itself still waits, so the count is 1 and not 2.
    subs.push_back(ev.Subscribe([&] { subs.push_back(ev.Subscribe([&] { ++late; })); }));
    ev.Raise();
    EXPECT_EQ(late, 0);
    ev.Raise();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, UnsubscribingDuringARaiseSkipsTheRemovedHandler) {
    Event<> ev;
    std::vector<int> calls;
    // Declared ahead of the first handler, which captures it by reference, and filled in only
    // afterwards.
    Subscription second;
    Subscription first = ev.Subscribe([&] {
        calls.push_back(1);
        second.Reset();
    });
    second = ev.Subscribe([&] { calls.push_back(2); });
    Subscription third = ev.Subscribe([&] { calls.push_back(3); });
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(EventTest, ReentrantRaiseAndSubscriptionOutlivingTheEvent) {
    auto ev = std::make_unique<Event<int>>();
    std::vector<int> calls;
    Subscription s = ev->Subscribe([&](int depth) {
        calls.push_back(depth);
        // Bounds the recursion: raising 0 raises 1 from inside the handler, which raises 2, and
        // there it stops.
        if (depth < 2) {
            ev->Raise(depth + 1);
        }
    });
    ev->Raise(0);
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));
    ev.reset();
    s.Reset();  // the event is gone: nothing to do, nothing to crash
    EXPECT_FALSE(s.IsActive());
}

// Slots of removed handlers are taken again: order still follows subscription, a handler may end itself
// (its captures live until its call returns).
TEST(EventTest, ReusedSlotsKeepOrderAndAHandlerMayEndItself) {
    Event<> ev;
    std::vector<int> calls;
    Subscription a = ev.Subscribe([&] { calls.push_back(1); });
    Subscription b = ev.Subscribe([&] { calls.push_back(2); });
    Subscription c = ev.Subscribe([&] { calls.push_back(3); });
    b.Reset();
    a.Reset();
    Subscription d = ev.Subscribe([&] { calls.push_back(4); });  // takes a freed slot, runs last
    Subscription e = ev.SubscribeFirst([&] { calls.push_back(5); });
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<int>{5, 3, 4}));

    // A handler that ends its own subscription mid-call, holding state only its capture owns.
    Subscription self;
    auto owned = std::make_shared<std::vector<int>>(std::vector<int>{7});
    self = ev.Subscribe([&, owned] {
        self.Reset();
        calls.push_back(owned->front());
    });
    // Leaves the handler's capture as the sole owner, so reading the 7 after the reset works only
    // if the running handler is kept until it returns.
    owned.reset();
    calls.clear();
    ev.Raise();
    ev.Raise();
    // The 7 appears once, at the end of the first raise; the second raise finds only the three
    // older handlers.
    EXPECT_EQ(calls, (std::vector<int>{5, 3, 4, 7, 5, 3, 4}));
    EXPECT_EQ(ev.SubscriberCount(), 3u);
}
