#pragma once

#include <cstdint>
#include <memory>

namespace platform {

// The shared side of an event that a Subscription can reach after the event itself is gone.
class EventChannel {
public:
    virtual ~EventChannel() = default;
    virtual void Unsubscribe(uint64_t id) = 0;
};

// A move-only token for one handler of an Event. Destroying or resetting it unsubscribes the handler;
// that stays safe when the event has already been destroyed.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<EventChannel> channel, uint64_t id)
        : m_Channel(std::move(channel)), m_Id(id) {}
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset();
    bool IsActive() const { return m_Id != 0 && !m_Channel.expired(); }

private:
    std::weak_ptr<EventChannel> m_Channel;
    uint64_t m_Id = 0;
};

}  // namespace platform
