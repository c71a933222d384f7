#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/ContentDocuments.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/DataAsset.h"
#include "platform/content/TypeName.h"

namespace platform {

class Prefab;
class Sprite;

// The content folder of one World: data assets, prefabs and sprites, each loaded once and kept until the
// World goes. Paths are relative to the content folder, without the ".json" of data assets and prefabs
// ("Weapons/harpoon", "prefabs/ui/life_icon") and with the extension of sprites ("sprites/icons/coin.svg");
// a leading '@' as fields write it is accepted.
//
// Files are read through `documents` (shared with the content check at start-up, so nothing is parsed
// twice; a Resources of its own otherwise). Problems are collected in errors() (and logged as they are
// found); a failed load returns nullptr.
class Resources {
public:
    explicit Resources(std::filesystem::path contentDir,
                       std::shared_ptr<ContentDocuments> documents = nullptr);
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    const std::filesystem::path& contentDir() const { return m_ContentDir; }

    // The data asset at `path` if it is a T.
    template <class T>
    T* Load(std::string_view path);
    // Every data asset of class T (or a subclass) directly in `folder`, in file-name order. Files of other
    // classes are passed over; subfolders are resource folders of their own.
    template <class T>
    std::vector<T*> LoadAll(std::string_view folder);

    DataAsset* LoadAsset(std::string_view path);
    std::vector<DataAsset*> LoadAllAssets(std::string_view folder);
    const Prefab* LoadPrefab(std::string_view path);
    const Sprite* LoadSprite(std::string_view path);

    // The same loads for content fields: no report of their own for a missing file or a path that leaves
    // the folder; `error` gets the message and the caller reports it where the field is. Problems inside
    // the loaded file are reported against that file.
    DataAsset* FindAsset(std::string_view path, std::string& error);
    const Prefab* FindPrefab(std::string_view path, std::string& error);
    const Sprite* FindSprite(std::string_view path, std::string& error);

    // The content path a loaded sprite came from, for the debug dump; empty when unknown.
    std::string_view PathOf(const Sprite* sprite) const;

    // The bytes of a file of the content folder ("Sounds/horn.ogg", a leading '@' accepted); nothing, with
    // `error` set, when it cannot be read or the path would leave the folder.
    std::optional<std::string> ReadBytes(std::string_view file, std::string& error) const;
    // The parsed file of the content folder ("scenes/Game.json"), or null after reporting what is wrong.
    std::shared_ptr<const nlohmann::json> ReadJson(std::string_view file);
    // Reads a settings file that is a list of layer names ("SortingLayers.json"). Nothing when the file
    // cannot be read or parsed (reported as ReadJson does, and logged), or when it is not a list of
    // strings (then `error` says why, "expected a list of layer names" + `order`, for the caller to report).
    std::optional<std::vector<std::string>> ReadLayerNames(std::string_view file, std::string_view order,
                                                           std::string& error);
    // A content file as messages show it: the content folder's own name, then the path in it
    // ("content/Weapons/tesla.json").
    std::string DisplayPath(std::string_view file) const;
    bool Exists(std::string_view file) const;
    // The file of the scene `name` ("scenes/Game.json"); nothing, with `error` set, when there is no such
    // file or the name would leave the scenes folder ("../../outside/x", an absolute path).
    std::optional<std::string> FindScene(std::string_view name, std::string& error) const;

    ContentErrors& errors() { return m_Errors; }
    const ContentErrors& errors() const { return m_Errors; }
    // Writes the lines reported since the last call to the log (done by every load; exposed for builders).
    void LogNewErrors();
    // Off for the content check, which prints the lines itself.
    void SetLogErrors(bool log) { m_LogErrors = log; }

    // Reads the content folder again into what is loaded, for a designer's edit while the game runs: each
    // loaded data asset takes its file's fields in place (whoever holds it sees the new values at its next
    // read; a field taken out of the file keeps its value until the game restarts), and prefabs and
    // sprites load afresh at their next use (those in use stay alive until the World goes). Problems are
    // collected and logged as loads report them.
    void Reload();

    // Every data asset path ("Weapons/harpoon") directly in `folder`, in file-name order.
    std::vector<std::string> ListAssets(std::string_view folder) const;

private:
    // A cached load; `value` is null when the file could not be loaded, and `error` says why.
    template <class T>
    struct Entry {
        std::shared_ptr<T> value;
        std::string error;
    };

    DataAsset* LoadAssetFile(std::string_view path, std::string& error);
    // A load made from code: the field-less `error` is reported as it stands, and new lines are logged.
    template <class T>
    T* Reported(T* loaded, const std::string& error);
    std::string MissingAsset(std::string_view path, std::string_view file) const;
    void ReportWrongClass(std::string_view path, const DataAsset& asset, const std::type_info& wanted);
    // Cleans a content path: strips '@' and `extension`, refuses absolute paths and "..". Empty when
    // refused. The result views `path`.
    static std::optional<std::string_view> CleanPath(std::string_view path, std::string_view extension,
                                                     std::string& error);

    std::filesystem::path m_ContentDir;
    std::shared_ptr<ContentDocuments> m_Documents;
    std::string m_DisplayRoot;
    ContentErrors m_Errors;
    std::size_t m_LoggedErrors = 0;
    bool m_LogErrors = true;
    std::map<std::string, Entry<DataAsset>, std::less<>> m_Assets;
    std::map<std::string, Entry<Prefab>, std::less<>> m_Prefabs;
    std::map<std::string, Entry<const Sprite>, std::less<>> m_Sprites;
    std::unordered_map<const Sprite*, std::string> m_SpritePaths;
    // Prefabs and sprites a reload replaced, alive for whoever still holds them.
    std::vector<std::shared_ptr<Prefab>> m_RetiredPrefabs;
    std::vector<std::shared_ptr<const Sprite>> m_RetiredSprites;
};

template <class T>
T* Resources::Load(std::string_view path) {
    DataAsset* asset = LoadAsset(path);
    if (asset == nullptr) {
        return nullptr;
    }
    T* typed = dynamic_cast<T*>(asset);
    if (typed == nullptr) {
        ReportWrongClass(path, *asset, typeid(T));
    }
    return typed;
}

template <class T>
std::vector<T*> Resources::LoadAll(std::string_view folder) {
    std::vector<T*> out;
    for (DataAsset* asset : LoadAllAssets(folder)) {
        if (T* typed = dynamic_cast<T*>(asset)) {
            out.push_back(typed);
        }
    }
    return out;
}

}  // namespace platform
