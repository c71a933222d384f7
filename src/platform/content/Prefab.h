#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/Asset.h"
#include "platform/content/Instantiate.h"  // Instantiate(prefab, ...) comes with the prefab
#include "platform/math/Vec3.h"

namespace platform {

class Resources;

// A node-tree document from content/prefabs/, parsed once and kept read-only: Instantiate builds a
// fresh tree from it each time (platform/content/Instantiate.h). The first build in a World reads the
// document and writes down what it did (a BuildPlan, kept by the World's PrefabPlans, never by the
// prefab); the builds after it follow that plan. A prefab whose first build found anything wrong gets no
// plan: it is read from its document every time, as bad content always is, so its problems are reported
// exactly as they would be without plans.
class Prefab : public Asset {
public:
    Prefab(Resources& resources, std::string file, std::shared_ptr<const nlohmann::json> document);
    ~Prefab() override;

    // The root node object.
    const nlohmann::json& document() const { return *m_Document; }
    Resources& resources() const { return *m_Resources; }
    // The file as messages show it: "content/prefabs/ui/life_icon.json".
    const std::string& file() const { return m_File; }

    // Where the node at `path` ("Slots/Slot0", or "Slots/Slot0:ChoiceSlot" as references name it) sits
    // relative to the root, as the document places it (the positions and scales of the nodes on the way),
    // read without building; nothing when the document itself does not place it (no such node, a node
    // inside an instance, an instance that leaves its place to its prefab, a turned node on the way).
    std::optional<Vec3> LocalPositionOf(std::string_view path) const;
    // The document of the node at `path` ("Grid", "Grid:GridGP", "" for the root) in the prefab's own
    // document; null when there is none there (inside an instance included).
    const nlohmann::json* NodeDocument(std::string_view path) const;

    // Lives as long as the prefab: what remembers a prefab by address checks it is still this one.
    const std::shared_ptr<const int>& identity() const { return m_Identity; }

private:
    Resources* m_Resources;
    std::string m_File;
    std::shared_ptr<const nlohmann::json> m_Document;
    std::shared_ptr<const int> m_Identity = std::make_shared<const int>(0);
};

}  // namespace platform
