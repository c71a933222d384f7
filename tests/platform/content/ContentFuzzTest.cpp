#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentCheck.h"
#include "platform/content/JsonText.h"
#include "support/TempContent.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Mutations of the shipped content, checked the way the game checks before it starts: whatever is done to
// a file, the check returns (no crash, no hang) with lines that each name a file of the folder, and a
// mutation that must break the content gets a line naming the file it broke. Files are found by listing
// the folder, so the test grows with the content; a fixed seed makes every run the same.
constexpr std::uint32_t kSeed = 20261224;
constexpr int kShards = 4;
constexpr int kMutationsPerShard = 60;

struct Mutation {
    std::string kind;
    std::string text;         // the file's new text
    bool remove = false;      // the file is taken away instead
    bool mustFail = true;     // the content is certainly broken by it, where the check reads the file
    bool unreadable = false;  // no longer JSON at all (too deep, too large, cut short)
};

using test::Repeat;

// Every value of a document, the root first, in a fixed order.
std::vector<json::json_pointer> Values(const json& document) {
    std::vector<json::json_pointer> out;
    std::vector<json::json_pointer> todo{json::json_pointer()};
    while (!todo.empty()) {
        const json::json_pointer at = todo.back();
        todo.pop_back();
        out.push_back(at);
        const json& value = document.at(at);
        if (value.is_object()) {
            for (auto it = value.begin(); it != value.end(); ++it) {
                todo.push_back(at / it.key());
            }
        } else if (value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                todo.push_back(at / i);
            }
        }
    }
    return out;
}

class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : m_Random(seed) {}

    std::size_t Pick(std::size_t count) { return count == 0 ? 0 : m_Random() % count; }

    Mutation Json(const std::string& text, bool checked) {
        Mutation m = JsonMutation(text);
        // Settings other than the sorting layers are read by their own systems: the check only parses them.
        m.mustFail = m.unreadable || (m.mustFail && checked);
        return m;
    }

    Mutation Svg(const std::string& text) {
        switch (Pick(3)) {
            case 0:
                return {"truncate", text.substr(0, Pick(text.size())), false, false};
            case 1: {
                std::string big = text;
                const std::size_t open = big.find("<svg");
                const std::size_t close = big.find('>', open);
                bool replaced = false;
                for (const std::string attribute : {"width='", "height='"}) {
                    const std::size_t at = big.find(attribute, open);
                    if (at != std::string::npos && at < close) {
                        const std::size_t from = at + attribute.size();
                        big.replace(from, big.find('\'', from) - from, "16000");
                        replaced = true;
                    }
                }
                return {"huge picture", big, false, replaced};
            }
            default:
                return {"not a picture", "<html>not a picture</html>"};
        }
    }

private:
    Mutation Truncated(const std::string& text, std::size_t end) {
        return {"truncate", text.substr(0, Pick(end)), false, true, true};
    }

    Mutation JsonMutation(const std::string& text) {
        std::size_t end = text.find_last_not_of(" \t\r\n");
        end = end == std::string::npos ? 0 : end;
        const json document = json::parse(text);
        const std::vector<json::json_pointer> values = Values(document);
        std::vector<json::json_pointer> numbers, assets, strings, lists;
        for (const auto& at : values) {
            const json& value = document.at(at);
            if (value.is_array() && !value.empty()) {
                lists.push_back(at);
            }
            if (value.is_number()) {
                numbers.push_back(at);
            } else if (value.is_string()) {
                (value.get_ref<const std::string&>().starts_with('@') ? assets : strings).push_back(at);
            }
        }
        json mutated = document;
        switch (Pick(9)) {
            case 0:
                return Truncated(text, end);
            case 1: {
                json& value = mutated.at(values[Pick(values.size())]);
                value = value.is_string() ? json(12345)
                        : value.is_null() ? json::object({{"wrong", 1}})
                                          : json("wrong");
                return {"wrong kind", mutated.dump(2)};
            }
            case 2: {
                if (numbers.empty()) {
                    return Truncated(text, end);
                }
                // Beyond a double (the parser refuses them), or beyond a float (every field refuses them).
                static const char* const kHuge[] = {"1e999", "-1e999", "1e300", "3.5e38"};
                const std::size_t huge = Pick(std::size(kHuge));
                mutated.at(numbers[Pick(numbers.size())]) = "@@huge@@";
                std::string out = mutated.dump(2);
                out.replace(out.find("\"@@huge@@\""), 10, kHuge[huge]);
                return {"huge number", out, false, true, huge < 2};
            }
            case 3: {
                mutated.at(values[Pick(values.size())]) = "@@deep@@";
                std::string out = mutated.dump(2);
                const std::size_t depth = 300 + Pick(65000);
                out.replace(out.find("\"@@deep@@\""), 10, Repeat("[", depth) + Repeat("]", depth));
                return {"deep lists", out, false, true, true};
            }
            case 4: {
                // Nodes nested past any depth a tree may have, in place of some value.
                mutated.at(values[Pick(values.size())]) = "@@deep@@";
                std::string out = mutated.dump(2);
                const std::size_t depth = 150 + Pick(12500);
                out.replace(out.find("\"@@deep@@\""), 10,
                            Repeat(R"({"name": "N", "children": [)", depth) + Repeat("]}", depth));
                return {"deep nodes", out, false, true, true};
            }
            case 8:
                if (!lists.empty()) {
                    // A list made longer with its own entries: an instance's override may grow the list it
                    // overrides, with references in it.
                    json& list = mutated.at(lists[Pick(lists.size())]);
                    const json entries = list;
                    for (std::size_t times = 1 + Pick(3); times > 0; --times) {
                        list.insert(list.end(), entries.begin(), entries.end());
                    }
                    return {"grown list", mutated.dump(2), false, false};
                }
                [[fallthrough]];
            case 5:
                if (!assets.empty()) {
                    mutated.at(assets[Pick(assets.size())]) =
                        Pick(2) == 0 ? "@nowhere/missing" : "@../../outside";
                    return {"dangling asset", mutated.dump(2)};
                }
                [[fallthrough]];
            case 6:
                if (!strings.empty()) {
                    // A reference in the document, perhaps, or free text: either may be fine.
                    json& value = mutated.at(strings[Pick(strings.size())]);
                    value = "Nowhere/" + value.get<std::string>();
                    return {"dangling path", mutated.dump(2), false, false};
                }
                [[fallthrough]];
            default: {
                // Text no one should see whole in a message: a megabyte of it, or a NUL inside.
                const json::json_pointer at =
                    strings.empty() ? values[Pick(values.size())] : strings[Pick(strings.size())];
                mutated.at(at) =
                    Pick(2) == 0 ? std::string(std::size_t{1} << 20, 'x') : std::string("a\0b", 3);
                return {"hostile text", mutated.dump(2), false, false};
            }
        }
    }

    std::mt19937 m_Random;
};

// True when `line` names a file of the folder: "content/<file>: ..." or "... (no file content/<file>)".
bool NamesAFile(const std::string& line) {
    std::string file;
    if (line.starts_with("content/")) {
        file = line.substr(8, line.find(": ") - 8);
    } else if (const std::size_t at = line.find("(no file content/"); at != std::string::npos) {
        file = line.substr(at + 17, line.find(')', at) - at - 17);
    }
    const fs::path path(file);
    return !file.empty() && path.is_relative() && std::find(path.begin(), path.end(), "..") == path.end();
}

class ContentFuzzTest : public ::testing::TestWithParam<int> {};

TEST_P(ContentFuzzTest, EveryMutationGivesLinesNamingItsFiles) {
    const fs::path shipped = fs::path(RR_SOURCE_DIR) / "content";
    test::TempContent content;
    fs::copy(shipped, content.dir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_EQ(platform::CheckContent(content.dir(), "Boot").Text(), "") << "the shipped content is not clean";

    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(content.dir())) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".json" || ext == ".meta" || ext == ".svg")) {
            files.push_back(entry.path().lexically_relative(content.dir()).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());

    Mutator mutator(kSeed + static_cast<std::uint32_t>(GetParam()));
    for (int i = 0; i < kMutationsPerShard; ++i) {
        const std::string& file = files[mutator.Pick(files.size())];
        const std::string original = test::ReadFile(content.dir() / file);
        const bool isSvg = file.ends_with(".svg");
        Mutation m = isSvg ? mutator.Svg(original)
                           : mutator.Json(original, file.find('/') != std::string::npos ||
                                                        file == "SortingLayers.json");
        if (mutator.Pick(20) == 0) {
            m = {"removed", "", true, file == "scenes/Boot.json"};
        }
        SCOPED_TRACE("mutation " + std::to_string(i) + ": " + m.kind + " of " + file);
        if (m.remove) {
            fs::remove(content.dir() / file);
        } else {
            content.Write(file, m.text);
        }

        const platform::ContentErrors errors = platform::CheckContent(content.dir(), "Boot");
        bool namesTheFile = false;
        for (const std::string& line : errors.lines()) {
            EXPECT_TRUE(NamesAFile(line)) << line;
            // The hostile text is a megabyte of "x": a message quotes no more of it than a cut value.
            EXPECT_EQ(line.find(std::string(platform::kMaxQuoted, 'x')), std::string::npos) << line;
            namesTheFile = namesTheFile || line.starts_with("content/" + file + ": ") ||
                           line.find("content/" + file + ")") != std::string::npos;
        }
        if (m.mustFail) {
            EXPECT_TRUE(namesTheFile) << errors.Text().substr(0, 2000);
        }
        content.Write(file, original);
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, ContentFuzzTest, ::testing::Range(0, kShards));

}  // namespace
