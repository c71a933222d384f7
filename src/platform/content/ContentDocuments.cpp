#include "platform/content/ContentDocuments.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/content/JsonText.h"
#include "platform/render/Sprite.h"

namespace platform {

bool ContentDocuments::ReadFile(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = std::move(buffer).str();
    return true;
}

const ContentDocuments::Json& ContentDocuments::ReadJson(const std::filesystem::path& file) {
    const std::string key = file.string();
    if (const auto it = m_Json.find(key); it != m_Json.end()) {
        return it->second;
    }
    Json& entry = m_Json[key];
    std::string text;
    if (!ReadFile(file, text)) {
        entry.error = "cannot read the file";
        return entry;
    }
    if (std::optional<nlohmann::json> parsed = ParseJsonText(text, entry.error)) {
        entry.document = std::make_shared<const nlohmann::json>(std::move(*parsed));
    }
    return entry;
}

const ContentDocuments::Picture& ContentDocuments::LoadSprite(const std::string& file) {
    if (const auto it = m_Pictures.find(file); it != m_Pictures.end()) {
        return it->second;
    }
    Picture& entry = m_Pictures[file];
    entry.sprite = Sprite::Load(file, entry.error);
    return entry;
}

void ContentDocuments::Clear() {
    m_Json.clear();
    m_Pictures.clear();
}

}  // namespace platform
