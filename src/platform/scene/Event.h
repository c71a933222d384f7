#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Subscription.h"

namespace platform {

// A list of handlers called in subscription order. Raising is synchronous and re-entrant: a handler may
// raise events, subscribe or unsubscribe. Handlers added during a raise are not called by it; handlers
// removed during a raise are skipped.
//
// Handlers sit in slots linked in calling order; a subscription knows its slot, so unsubscribing unlinks
// it at once (or, during a raise, marks it and leaves the unlinking to the end of the raise) without
// looking through the list. Slots never move, so a handler is called in place, and freed slots are
// taken again by later subscriptions.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : m_Channel(std::make_shared<Channel>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const uint32_t slot = m_Channel->Take(std::move(handler));
        m_Channel->LinkLast(slot);
        return Subscription(m_Channel, m_Channel->IdOf(slot));
    }

    // The same, heard before every handler subscribed so far (a probe that must hear a change before the
    // listeners react to it). Asked during a raise of this event, it is added last, as Subscribe adds.
    [[nodiscard]] Subscription SubscribeFirst(Handler handler) {
        const uint32_t slot = m_Channel->Take(std::move(handler));
        if (m_Channel->raising > 0) {
            m_Channel->LinkLast(slot);
        } else {
            m_Channel->LinkFirst(slot);
        }
        return Subscription(m_Channel, m_Channel->IdOf(slot));
    }

    void Raise(Args... args) {
        // Keep the channel alive even if a handler destroys the event's owner.
        std::shared_ptr<Channel> channel = m_Channel;
        const uint32_t last = channel->tail;
        if (last == kNone) {
            return;
        }
        ++channel->raising;
        // Slots are neither unlinked nor reused while a raise runs, so the walk's links stay good; those
        // subscribed meanwhile come after `last`.
        for (uint32_t i = channel->head;; i = channel->slots[i].next) {
            Slot& s = channel->slots[i];
            if (s.live) {
                s.handler(args...);
            }
            if (i == last) {
                break;
            }
        }
        if (--channel->raising == 0) {
            channel->ReleaseRemoved();
        }
    }

    bool HasSubscribers() const { return m_Channel->live > 0; }
    size_t SubscriberCount() const { return m_Channel->live; }

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    struct Slot {
        Handler handler;
        uint32_t prev = kNone;
        uint32_t next = kNone;
        uint32_t generation = 0;
        bool live = false;
    };
    struct Channel : EventChannel {
        std::deque<Slot> slots;  // a deque: slots keep their address as it grows
        std::vector<uint32_t> free;
        std::vector<uint32_t> removed;  // unsubscribed during a raise, unlinked once it ends
        uint32_t head = kNone;
        uint32_t tail = kNone;
        size_t live = 0;
        int raising = 0;

        uint32_t Take(Handler handler) {
            uint32_t slot;
            if (!free.empty()) {
                slot = free.back();
                free.pop_back();
            } else {
                slot = static_cast<uint32_t>(slots.size());
                slots.emplace_back();
            }
            Slot& s = slots[slot];
            s.handler = std::move(handler);
            s.live = true;
            ++live;
            return slot;
        }
        // A subscription's id: the slot and its generation, never 0.
        uint64_t IdOf(uint32_t slot) const {
            return (static_cast<uint64_t>(slots[slot].generation) << 32 | slot) + 1;
        }
        void LinkLast(uint32_t slot) {
            Slot& s = slots[slot];
            s.prev = tail;
            s.next = kNone;
            (tail == kNone ? head : slots[tail].next) = slot;
            tail = slot;
        }
        void LinkFirst(uint32_t slot) {
            Slot& s = slots[slot];
            s.prev = kNone;
            s.next = head;
            (head == kNone ? tail : slots[head].prev) = slot;
            head = slot;
        }
        void Unlink(uint32_t slot) {
            Slot& s = slots[slot];
            (s.prev == kNone ? head : slots[s.prev].next) = s.next;
            (s.next == kNone ? tail : slots[s.next].prev) = s.prev;
            s.prev = s.next = kNone;
            ++s.generation;
            // Its captures may unsubscribe or subscribe as they go: the slot is settled first.
            Handler gone = std::move(s.handler);
            s.handler = nullptr;
            free.push_back(slot);
        }
        void Unsubscribe(uint64_t id) override {
            const uint64_t key = id - 1;
            const auto slot = static_cast<uint32_t>(key);
            if (slot >= slots.size() || slots[slot].generation != static_cast<uint32_t>(key >> 32) ||
                !slots[slot].live) {
                return;
            }
            slots[slot].live = false;
            --live;
            if (raising > 0) {
                removed.push_back(slot);  // the handler may be the one running: it goes after the raise
            } else {
                Unlink(slot);
            }
        }
        void ReleaseRemoved() {
            while (!removed.empty()) {
                const uint32_t slot = removed.back();
                removed.pop_back();
                Unlink(slot);
            }
        }
    };

    std::shared_ptr<Channel> m_Channel;
};

}  // namespace platform
