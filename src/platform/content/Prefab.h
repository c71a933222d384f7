#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/Asset.h"
#include "platform/content/Instantiate.h"  // Instantiate(prefab, ...) comes with the prefab

namespace platform {

class Resources;

// A node-tree document from content/prefabs/, parsed once and kept read-only: Instantiate builds a
// fresh tree from it each time (platform/content/Instantiate.h).
class Prefab : public Asset {
public:
    Prefab(Resources& resources, std::string file, std::unique_ptr<nlohmann::json> document);
    ~Prefab() override;

    // The root node object.
    const nlohmann::json& document() const { return *m_Document; }
    Resources& resources() const { return *m_Resources; }
    // The file as messages show it: "content/prefabs/ui/life_icon.json".
    const std::string& file() const { return m_File; }

private:
    Resources* m_Resources;
    std::string m_File;
    std::unique_ptr<nlohmann::json> m_Document;
};

}  // namespace platform
