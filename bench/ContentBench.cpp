// Building from content: Instantiate of a 20-node prefab (goal: at most 50 us), and loading a data asset.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/DataAsset.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Prefab.h"
#include "platform/content/Resources.h"
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace {

namespace fs = std::filesystem;

// Filled from Data/part.json: the names given to Fields are the keys BenchContent writes there, so
// both must change together.
class BenchData : public platform::DataAsset {
public:
    float m_Speed = 0.0f;
    std::vector<int> m_Prices;
    void Fields(platform::FieldVisitor& f) override {
        f("m_Speed", m_Speed);
        f("m_Prices", m_Prices);
    }
};

// A typical part: a handful of plain fields, a reference and an asset.
class BenchPart : public platform::Component {
public:
    int m_Index = 0;
    float m_Weight = 0.0f;
    platform::Vec3 m_Offset;
    platform::Color m_Tint;
    std::string m_Label;
    platform::Ref<platform::Node> m_Anchor;
    const BenchData* m_Data = nullptr;
    void Fields(platform::FieldVisitor& f) override {
        f("m_Index", m_Index);
        f("m_Weight", m_Weight);
        f("m_Offset", m_Offset);
        f("m_Tint", m_Tint);
        f("m_Label", m_Label);
        f("m_Anchor", m_Anchor);
        f("m_Data", m_Data);
    }
};

class BenchRoot : public platform::Component {
public:
    std::vector<platform::Ref<BenchPart>> m_Parts;
    const platform::Prefab* m_Spawn = nullptr;
    void Fields(platform::FieldVisitor& f) override {
        f("m_Parts", m_Parts);
        f("m_Spawn", m_Spawn);
    }
};

// These class names are the "type" strings in the generated JSON; renaming a class means changing
// them too.
RR_REGISTER_ASSET(BenchData);
RR_REGISTER_COMPONENT(BenchPart);
RR_REGISTER_COMPONENT(BenchRoot);

nlohmann::json Part(int index, const std::string& name, const std::string& anchor) {
    return {{"name", name},
            {"position", {index * 0.5, 1, 0}},
            {"components",
             {{{"type", "BenchPart"},
               {"m_Index", index},
               {"m_Weight", 1.5},
               {"m_Offset", {0, index, 0}},
               {"m_Tint", "#ff8800ff"},
               {"m_Label", "part " + std::to_string(index)},
               {"m_Anchor", anchor},
               {"m_Data", "@Data/part"}}}}};
}

// A content folder of its own: root, four groups of four parts, minus one = 20 nodes.
class BenchContent {
public:
    // The process id keeps two bench processes apart, but two instances alive in one process would
    // share the folder, and the first one destroyed would delete it for both.
    BenchContent() {
        m_Dir = fs::temp_directory_path() / ("rigrumble-bench-" + std::to_string(::getpid())) / "content";
        fs::create_directories(m_Dir / "prefabs");
        fs::create_directories(m_Dir / "Data");
        // The unnamed stream closes at the end of the statement, so the file is complete before a
        // World reads it.
        std::ofstream(m_Dir / "Data" / "part.json")
            << R"({"type": "BenchData", "m_Speed": 2, "m_Prices": [1, 2, 3]})";
        nlohmann::json root = {{"name", "Rig"}, {"children", nlohmann::json::array()}};
        nlohmann::json parts = nlohmann::json::array();
        int index = 0;
        for (int g = 0; g < 4; ++g) {
            const std::string group = "Group" + std::to_string(g);
            nlohmann::json node = Part(index++, group, "");
            // Three groups of 1 + 4 nodes and a last one of 1 + 3 give 19, and the root makes 20.
            // The indices run from 0 (Group0) to 18 (Part2 of Group3).
            for (int p = 0; p < (g == 3 ? 3 : 4); ++p) {
                const std::string name = "Part" + std::to_string(p);
                node["children"].push_back(Part(index++, name, group));
                // Part names repeat from group to group, so the root refers to them by path, such
                // as "Group1/Part0".
                parts.push_back(group + "/" + name);
            }
            // push_back copies the node, so its children have to be in place by now.
            root["children"].push_back(node);
            parts.push_back(group);
        }
        root["components"] = {{{"type", "BenchRoot"}, {"m_Parts", parts}, {"m_Spawn", "@prefabs/small"}}};
        std::ofstream(m_Dir / "prefabs" / "rig.json") << root.dump(2);
        std::ofstream(m_Dir / "prefabs" / "small.json") << Part(0, "Small", "").dump();
    }
    ~BenchContent() {
        std::error_code ec;
        // Takes the per-process folder above content as well; the error_code overload keeps a
        // failed removal from throwing out of the destructor.
        fs::remove_all(m_Dir.parent_path(), ec);
    }
    const fs::path& dir() const { return m_Dir; }

private:
    fs::path m_Dir;
};

platform::WorldOptions Options(const fs::path& content) {
    platform::WorldOptions o;
    o.contentDir = content;
    o.logToConsole = false;
    return o;
}

void BM_Instantiate20NodePrefab(benchmark::State& state) {
    const BenchContent content;
    platform::World world(Options(content.dir()));
    const platform::Prefab* prefab = world.resources().LoadPrefab("prefabs/rig");
    platform::Instantiate(prefab,
                          world.scene());  // loads the assets it points at, as the first build in a game does
    // Wrong content would still give a time, only for different work, so the run ends here.
    if (!world.resources().errors().empty() || world.scene().nodeCount() != 20) {
        state.SkipWithError(("bench content is wrong: " + world.resources().errors().Text()).c_str());
        return;
    }
    world.scene().DestroyAll();
    int built = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::Instantiate(prefab, world.scene()));
        // 200 copies are 4000 nodes: clearing them together, outside the timing, bounds the scene
        // and keeps the pauses rare.
        if (++built == 200) {
            state.PauseTiming();
            world.scene().DestroyAll();
            built = 0;
            state.ResumeTiming();
        }
    }
    // Counts nodes, so the reported rate is nodes per second, not prefabs.
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_Instantiate20NodePrefab)->Unit(benchmark::kMicrosecond);

void BM_LoadDataAsset(benchmark::State& state) {
    const BenchContent content;
    for (auto _ : state) {
        // A new Resources each time, so no iteration can reuse what an earlier one loaded;
        // building and destroying it is part of the measured time.
        platform::Resources resources(content.dir());
        benchmark::DoNotOptimize(resources.Load<BenchData>("Data/part"));
    }
}
BENCHMARK(BM_LoadDataAsset)->Unit(benchmark::kMicrosecond);

}  // namespace
