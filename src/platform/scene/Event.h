#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Subscription.h"

namespace platform {

// A list of handlers called in subscription order. Raising is synchronous and re-entrant: a handler may
// raise events, subscribe or unsubscribe. Handlers added during a raise are not called by it; handlers
// removed during a raise are skipped.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : m_Channel(std::make_shared<Channel>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        uint64_t id = ++m_Channel->nextId;
        m_Channel->entries.push_back({id, std::move(handler)});
        return Subscription(m_Channel, id);
    }

    // The same, heard before every handler subscribed so far (a probe that must hear a change before the
    // listeners react to it). Asked during a raise of this event, it is added last, as Subscribe adds.
    [[nodiscard]] Subscription SubscribeFirst(Handler handler) {
        uint64_t id = ++m_Channel->nextId;
        if (m_Channel->raising > 0) {
            m_Channel->entries.push_back({id, std::move(handler)});
        } else {
            m_Channel->entries.insert(m_Channel->entries.begin(), Entry{id, std::move(handler)});
        }
        return Subscription(m_Channel, id);
    }

    void Raise(Args... args) {
        // Keep the channel alive even if a handler destroys the event's owner.
        std::shared_ptr<Channel> channel = m_Channel;
        const size_t count = channel->entries.size();
        ++channel->raising;
        for (size_t i = 0; i < count; ++i) {
            if (channel->entries[i].id == 0) {
                continue;
            }
            Handler handler = channel->entries[i].handler;  // a copy: the list may grow meanwhile
            handler(args...);
        }
        if (--channel->raising == 0) {
            channel->Compact();
        }
    }

    bool HasSubscribers() const {
        for (const auto& e : m_Channel->entries) {
            if (e.id != 0) {
                return true;
            }
        }
        return false;
    }

    size_t SubscriberCount() const {
        size_t n = 0;
        for (const auto& e : m_Channel->entries) {
            n += e.id != 0 ? 1 : 0;
        }
        return n;
    }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
    };
    struct Channel : EventChannel {
        std::vector<Entry> entries;
        uint64_t nextId = 0;
        int raising = 0;

        void Unsubscribe(uint64_t id) override {
            for (auto& e : entries) {
                if (e.id == id) {
                    e.id = 0;
                    break;
                }
            }
            if (raising == 0) {
                Compact();
            }
        }
        void Compact() {
            std::erase_if(entries, [](const Entry& e) { return e.id == 0; });
        }
    };

    std::shared_ptr<Channel> m_Channel;
};

}  // namespace platform
