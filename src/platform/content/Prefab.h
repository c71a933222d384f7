#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/Asset.h"
#include "platform/content/Instantiate.h"  // Instantiate(prefab, ...) comes with the prefab

namespace platform {

class Resources;
struct BuildPlan;

// A node-tree document from content/prefabs/, parsed once and kept read-only: Instantiate builds a
// fresh tree from it each time (platform/content/Instantiate.h). The first build reads the document and
// writes down what it did (a BuildPlan); the builds after it follow that plan. A prefab whose first
// build found anything wrong keeps no plan: it is read from its document every time, as bad content
// always is, so its problems are reported exactly as they would be without plans.
class Prefab : public Asset {
public:
    Prefab(Resources& resources, std::string file, std::unique_ptr<nlohmann::json> document);
    ~Prefab() override;

    // The root node object.
    const nlohmann::json& document() const { return *m_Document; }
    Resources& resources() const { return *m_Resources; }
    // The file as messages show it: "content/prefabs/ui/life_icon.json".
    const std::string& file() const { return m_File; }

    // How the prefab is built, once a clean build has written it down; null before then, and for good
    // when the first build found a problem.
    const BuildPlan* plan() const { return m_Plan.get(); }
    // Whether the next build should write the plan down: none has been made or refused yet.
    bool wantsPlan() const { return !m_Plan && !m_PlanRefused; }

private:
    friend class DocumentBuilder;  // keeps or refuses the plan its build wrote down

    Resources* m_Resources;
    std::string m_File;
    std::unique_ptr<nlohmann::json> m_Document;
    // Worked out by the builds, not part of what the prefab is: kept on the read-only prefab.
    mutable std::unique_ptr<BuildPlan> m_Plan;
    mutable bool m_PlanRefused = false;
};

}  // namespace platform
