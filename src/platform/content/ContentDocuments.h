#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class Sprite;

// The files of content folders as read and parsed: JSON documents and sprites, each read once and kept
// read-only. The content check and the game's World share one at start-up, so the World builds from the
// documents the check already parsed; each World's Resources otherwise has its own. Clear() forgets them
// all (content changed on disk: the next reads go to the files). One thread at a time.
class ContentDocuments {
public:
    // A JSON file: the document, or null and why not ("cannot read the file", or the parse error).
    struct Json {
        std::shared_ptr<const nlohmann::json> document;
        std::string error;
    };
    // A sprite file: the sprite, or null and the loader's message (which names `file` as it was opened).
    struct Picture {
        std::shared_ptr<const Sprite> sprite;
        std::string error;
    };

    const Json& ReadJson(const std::filesystem::path& file);
    const Picture& LoadSprite(const std::string& file);
    void Clear();
    // The whole of a file as it is on disk, kept nowhere (false when it cannot be read).
    static bool ReadFile(const std::filesystem::path& file, std::string& text);

private:
    std::map<std::string, Json, std::less<>> m_Json;
    std::map<std::string, Picture, std::less<>> m_Pictures;
};

}  // namespace platform
