#pragma once

namespace game {

class ShardableData;

// Shards a chest gave one item.
struct ChestShardableReward {
    ShardableData* m_ShardableData = nullptr;
    int m_Amount = 0;
};

}  // namespace game
