#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace test {

// A temporary copy of the shipped content that a test edits file by file to see what --check-content
// says about a mistake.
class ContentCopy {
public:
    ContentCopy();

    const std::filesystem::path& dir() const { return m_Dir; }
    // Reads the JSON file (a path inside the content folder), lets `_Change` edit it, writes it back.
    void Edit(const std::string& _File, const std::function<void(nlohmann::json&)>& _Change) const;
    // The content check's lines that name a file whose path contains `_Filter` ("" keeps them all).
    std::vector<std::string> CheckLines(const std::string& _Filter = "") const;
    // The component of that type at the document's root.
    static nlohmann::json& Component(nlohmann::json& _Document, const std::string& _Type);
    // The first node of this name in a scene document's roots, depth first.
    static nlohmann::json& SceneNode(nlohmann::json& _Scene, const std::string& _Name);

private:
    TempDir m_Temp;
    std::filesystem::path m_Dir;
};

}  // namespace test
