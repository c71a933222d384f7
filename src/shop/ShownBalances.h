#pragma once

#include <optional>

namespace platform {
class World;
}

namespace game {

// What the menu's header last showed (gems, experience, level), kept by the World across scene
// reloads. A menu built after a match starts its counters from here and brings them to the balances.
// Nothing here is a balance: the save holds those.
class ShownBalances {
public:
    explicit ShownBalances(platform::World& /*_World*/) {}

    struct Values {
        int soft = 0;
        int xp = 0;
        int level = 0;
    };

    const std::optional<Values>& Get() const { return m_Values; }
    void Set(Values _Values) { m_Values = _Values; }

private:
    std::optional<Values> m_Values;
};

}  // namespace game
