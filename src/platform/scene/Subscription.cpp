/*
 * Moves and ends a handler's registration; the channel is held weakly and locked only to
 * unsubscribe, and id 0 marks a token with nothing to end.
 */
#include "platform/scene/Subscription.h"

#include <utility>

namespace platform {

Subscription::Subscription(Subscription&& other) noexcept
    : m_Channel(std::move(other.m_Channel)), m_Id(std::exchange(other.m_Id, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Ends the current registration before its id is overwritten.
        Reset();
        m_Channel = std::move(other.m_Channel);
        m_Id = std::exchange(other.m_Id, 0);
    }
    return *this;
}

void Subscription::Reset() {
    if (m_Id != 0) {
        if (auto channel = m_Channel.lock()) {
            channel->Unsubscribe(m_Id);
        }
    }
    m_Id = 0;
    m_Channel.reset();
}

}  // namespace platform
