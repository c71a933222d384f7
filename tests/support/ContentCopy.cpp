/*
 * Copies the shipped content to a temporary folder, rewrites JSON files there and runs the content
 * check on the result. Component and SceneNode return references into the document they are given,
 * so a change made through them inside an Edit callback is written back.
 */
#include "support/ContentCopy.h"

#include <fstream>
#include <stdexcept>

#include "platform/content/ContentCheck.h"
#include "support/TestWorld.h"

namespace test {

// m_Dir is built from m_Temp, so m_Temp has to stay declared first in the class.
ContentCopy::ContentCopy() : m_Dir(m_Temp / "content") {
    std::filesystem::copy(ContentDir(), m_Dir, std::filesystem::copy_options::recursive);
}

void ContentCopy::Edit(const std::string& _File, const std::function<void(nlohmann::json&)>& _Change) const {
    nlohmann::json document = nlohmann::json::parse(std::ifstream(m_Dir / _File));
    // If the callback throws, the file keeps its old text, because it is opened for writing only
    // afterwards.
    _Change(document);
    std::ofstream(m_Dir / _File) << document.dump(2);
}

std::vector<std::string> ContentCopy::CheckLines(const std::string& _Filter) const {
    std::vector<std::string> lines = platform::CheckContent(m_Dir).lines();
    std::erase_if(lines, [&](const std::string& line) {
        // Only the part before the first ": " is searched, so a line whose message merely mentions
        // the filter is dropped.
        return line.substr(0, line.find(": ")).find(_Filter) == std::string::npos;
    });
    return lines;
}

nlohmann::json& ContentCopy::Component(nlohmann::json& _Document, const std::string& _Type) {
    for (nlohmann::json& component : _Document["components"]) {
        if (component["type"] == _Type) {
            return component;
        }
    }
    throw std::runtime_error("no " + _Type);
}

namespace {

nlohmann::json* FindNode(nlohmann::json& _Nodes, const std::string& _Name) {
    for (nlohmann::json& node : _Nodes) {
        if (node.value("name", "") == _Name) {
            return &node;
        }
        if (node.contains("children")) {
            if (nlohmann::json* found = FindNode(node["children"], _Name)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

nlohmann::json& ContentCopy::SceneNode(nlohmann::json& _Scene, const std::string& _Name) {
    if (nlohmann::json* node = FindNode(_Scene["roots"], _Name)) {
        return *node;
    }
    throw std::runtime_error("no node " + _Name);
}

}  // namespace test
