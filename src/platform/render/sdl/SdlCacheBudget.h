#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

// The end-of-frame sweep of the renderer's texture caches. `entries` maps keys to entries with a
// `lastUsed` frame; `pixelsOf(entry)` is what an entry holds. Every `sweepEvery` frames, entries unused for
// more than `keepFrames` frames go; at any frame, while `pixels` passes `budget`, the least recently used
// go too. What the frame just drawn used (lastUsed + 1 == frame) always stays.
template <class Map, class PixelsOf>
void SweepCache(Map& entries, std::uint64_t frame, std::uint64_t keepFrames, std::uint64_t sweepEvery,
                std::size_t& pixels, std::size_t budget, PixelsOf pixelsOf) {
    const bool sweep = frame % sweepEvery == 0;
    if (!sweep && pixels <= budget) {
        return;
    }
    using Key = typename Map::key_type;
    std::vector<std::pair<std::uint64_t, Key>> byAge;
    for (const auto& [key, entry] : entries) {
        if (entry.lastUsed + 1 < frame) {
            byAge.emplace_back(entry.lastUsed, key);
        }
    }
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [lastUsed, key] : byAge) {
        if (!(sweep && frame - lastUsed > keepFrames) && pixels <= budget) {
            break;
        }
        const auto it = entries.find(key);
        pixels -= pixelsOf(it->second);
        entries.erase(it);
    }
}

}  // namespace platform
