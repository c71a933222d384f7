#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/Simulator.h"

namespace app {

// The simulator's chart, drawn offscreen with the game's own renderer: over the match index, the win
// rate of all players and the mean of each of the opponent's three balancing levels.
class SimulatorChart {
public:
    static constexpr int c_Width = 960;
    static constexpr int c_Height = 540;

    // Writes the PNG; false with `error` set when it cannot.
    static bool Write(const std::vector<Simulator::Career>& careers, int matches,
                      const std::filesystem::path& file, std::string& error);
};

}  // namespace app
