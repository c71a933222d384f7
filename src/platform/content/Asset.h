#pragma once

#include <string>

namespace platform {

// Base of everything Resources loads from the content folder and keeps for the life of its World.
class Asset {
public:
    Asset() = default;
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    // The content path it was loaded from, without extension: "Weapons/harpoon", "prefabs/ui/life_icon".
    const std::string& path() const { return m_Path; }
    // The file name without extension: "harpoon".
    std::string name() const;

private:
    friend class Resources;
    std::string m_Path;
};

}  // namespace platform
