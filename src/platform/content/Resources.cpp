/*
 * Turns content paths into data assets, prefabs and sprites, and caches each result under its
 * cleaned path, failures included, so a bad file is not reported again at every request. The Find
 * methods hand a missing file or bad path back as text, while problems inside a file go straight
 * into m_Errors. The Load methods wrap them with Reported, which adds that text and logs what is
 * new. Reload drops the parsed documents, refills loaded assets in place and sets old prefabs and
 * sprites aside.
 */
#include "platform/content/Resources.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/content/FieldReader.h"
#include "platform/content/JsonText.h"
#include "platform/content/Prefab.h"
#include "platform/content/TypeName.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/services/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kJson = ".json";

}  // namespace

Resources::Resources(fs::path contentDir, std::shared_ptr<ContentDocuments> documents)
    : m_ContentDir(std::move(contentDir)),
      m_Documents(documents ? std::move(documents) : std::make_shared<ContentDocuments>()) {
    fs::path normal = m_ContentDir.lexically_normal();
    // A trailing slash leaves the normalized path without a file name: "game/content/" becomes
    // "game/content", so that messages start with "content".
    if (!normal.has_filename()) {
        normal = normal.parent_path();
    }
    if (normal.filename() == "." || normal.empty()) {
        std::error_code ec;  // a World with no content folder (benchmarks, scratch worlds) is fine
        const fs::path absolute = fs::absolute(normal.empty() ? fs::path(".") : normal, ec);
        normal = ec ? fs::path("content") : absolute.lexically_normal();
    }
    m_DisplayRoot = normal.filename().string();
}

Resources::~Resources() = default;

std::string Resources::DisplayPath(std::string_view file) const {
    std::string out = m_DisplayRoot;
    if (!out.empty()) {
        out += '/';
    }
    out += file;
    return out;
}

std::string Resources::MissingAsset(std::string_view path, std::string_view file) const {
    return "missing asset " + QuoteText("@" + std::string(path)) + " (no file " +
           ShortText(DisplayPath(file)) + ")";
}

std::optional<std::string> Resources::FindScene(std::string_view name, std::string& error) const {
    // No extension is passed, so one written in the name stays: "intro.json" would look for
    // scenes/intro.json.json. The error set by CleanPath is replaced by one that speaks of a
    // scene.
    const auto clean = CleanPath(name, "", error);
    if (!clean) {
        error = QuoteText(name) + " is not a scene inside the content folder";
        return std::nullopt;
    }
    std::string file = "scenes/" + std::string(*clean) + std::string(kJson);
    if (!Exists(file)) {
        error = "missing scene " + QuoteText(name) + " (no file " + ShortText(DisplayPath(file)) + ")";
        return std::nullopt;
    }
    return file;
}

bool Resources::Exists(std::string_view file) const {
    // With an error code the check does not throw; a path the system cannot examine counts as no
    // file.
    std::error_code ec;
    return fs::is_regular_file(m_ContentDir / fs::path(file), ec);
}

// m_LoggedErrors counts the lines of m_Errors already dealt with, so each call logs only those
// added since the last one. It moves on even while logging is off, so lines passed over then are
// not logged later.
void Resources::LogNewErrors() {
    const auto& lines = m_Errors.lines();
    if (m_LogErrors) {
        for (std::size_t i = m_LoggedErrors; i < lines.size(); ++i) {
            Log::Error(lines[i]);
        }
    }
    m_LoggedErrors = lines.size();
}

// The result is a view into the caller's text and must not outlive it. With the extension ".json",
// "@ui/Card.json" gives "ui/Card"; a path with nothing left after the cuts is refused.
std::optional<std::string_view> Resources::CleanPath(std::string_view path, std::string_view extension,
                                                     std::string& error) {
    const std::string_view written = path;
    if (!path.empty() && path.front() == '@') {
        path.remove_prefix(1);
    }
    if (!extension.empty() && path.ends_with(extension)) {
        path.remove_suffix(extension.size());
    }
    // A NUL would end the path early where the system reads it.
    bool escapes = path.empty() || path.front() == '/' || path.front() == '\\' ||
                   path.find('\0') != std::string_view::npos;
    // Checks the path part by part, taking both slashes as separators on every platform. Only a
    // part that is exactly ".." refuses it: "a/../b" fails, "a..b" passes.
    for (std::size_t start = 0; !escapes && start <= path.size();) {
        const std::size_t slash = std::min(path.find_first_of("/\\", start), path.size());
        escapes = path.substr(start, slash - start) == "..";
        start = slash + 1;
    }
    if (escapes) {
        error = QuoteText(written);
        error.append(" is not a path inside the content folder");
        return std::nullopt;
    }
    return path;
}

std::optional<std::string> Resources::ReadBytes(std::string_view file, std::string& error) const {
    const auto clean = CleanPath(file, "", error);
    if (!clean) {
        return std::nullopt;
    }
    std::string bytes;
    if (!Exists(*clean) || !ContentDocuments::ReadFile(m_ContentDir / fs::path(*clean), bytes)) {
        error = "cannot read " + ShortText(DisplayPath(*clean));
        return std::nullopt;
    }
    return bytes;
}

// A failure is added to m_Errors here on every call, even for a file that failed before, so
// callers cache the outcome or ask once. Nothing is logged yet: that waits for LogNewErrors.
std::shared_ptr<const nlohmann::json> Resources::ReadJson(std::string_view file) {
    const ContentDocuments::Json& read = m_Documents->ReadJson(m_ContentDir / fs::path(file));
    if (!read.document) {
        const ContentErrors::FileScope scope(m_Errors, DisplayPath(file));
        m_Errors.Add("", read.error);
    }
    return read.document;
}

std::optional<std::vector<std::string>> Resources::ReadLayerNames(std::string_view file,
                                                                  std::string_view order,
                                                                  std::string& error) {
    // Problems leave this method in two ways: an unreadable file is reported and logged here with
    // `error` untouched, while a wrong shape comes back in `error` for the caller to report.
    const std::shared_ptr<const nlohmann::json> json = ReadJson(file);
    if (!json) {
        LogNewErrors();
        return std::nullopt;
    }
    if (!json->is_array()) {
        error = "expected a list of layer names" + std::string(order);
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < json->size(); ++i) {
        if (!(*json)[i].is_string()) {
            // The index counts from 0: for ["Default", 3] the message starts with "[1]".
            error = "[" + std::to_string(i) + "]: expected a layer name";
            return std::nullopt;
        }
        names.push_back((*json)[i].get<std::string>());
    }
    return names;
}

DataAsset* Resources::LoadAssetFile(std::string_view cleanPath, std::string& error) {
    // A remembered failure is answered here too. Its text is set when the file was missing and
    // empty when the file itself was at fault, so the second case is not reported twice.
    if (const auto it = m_Assets.find(cleanPath); it != m_Assets.end()) {
        error = it->second.error;
        return it->second.value.get();
    }
    const std::string path(cleanPath);
    // The entry is made before anything can fail, so every early return below leaves a remembered
    // null behind.
    Entry<DataAsset>& entry = m_Assets[path];
    const std::string file = path + std::string(kJson);
    if (!Exists(file)) {
        entry.error = MissingAsset(path, file);
        error = entry.error;
        return nullptr;
    }
    // From here on, problems are reported against the file itself; a field that points at it adds nothing.
    const std::shared_ptr<const nlohmann::json> json = ReadJson(file);
    if (!json) {
        return nullptr;
    }
    const ContentErrors::FileScope scope(m_Errors, DisplayPath(file));
    if (!json->is_object()) {
        m_Errors.Add("", "expected an object {\"type\": ..., fields}, got " + DescribeJson(*json));
        return nullptr;
    }
    const auto type = json->find("type");
    if (type == json->end() || !type->is_string()) {
        m_Errors.Add("type", type == json->end() ? "missing: a data asset names its class"
                                                 : "expected a class name, got " + DescribeJson(*type));
        return nullptr;
    }
    std::unique_ptr<DataAsset> asset = ClassRegistry::Get().CreateAsset(type->get_ref<const std::string&>());
    if (!asset) {
        m_Errors.Add("type", "unknown asset class " + QuoteText(type->get_ref<const std::string&>()));
        return nullptr;
    }
    asset->m_Path = path;
    // Cached before its fields are read, so assets may point at each other.
    entry.value = std::move(asset);
    FieldReader reader({&m_Errors, this, nullptr, 0}, "");
    reader.Read(*json, *entry.value, {"type"});
    // Runs once the asset's own fields are in. When two assets point at each other, the one
    // reached second finishes first, so its Loaded may meet a partner whose fields are still being
    // read.
    entry.value->Loaded(*this);
    return entry.value.get();
}

void Resources::Reload() {
    // Every file is read again from the disk, not from what was parsed before.
    m_Documents->Clear();
    // Prefabs already handed out are moved aside, not destroyed, so raw pointers to them stay
    // valid after a reload. The next request builds a new one from the file.
    for (auto& [path, entry] : m_Prefabs) {
        if (entry.value) {
            m_RetiredPrefabs.push_back(std::move(entry.value));
        }
    }
    // Clearing the whole map forgets failures as well, so a file that was missing is looked for
    // again.
    m_Prefabs.clear();
    for (auto& [path, entry] : m_Sprites) {
        if (entry.value) {
            m_RetiredSprites.push_back(std::move(entry.value));
        }
    }
    m_Sprites.clear();
    // Assets that failed to load are dropped and get a new try at the next request; only loaded
    // ones remain, so entry.value is not null in the loop below.
    std::erase_if(m_Assets, [](const auto& item) { return !item.second.value; });
    for (auto& [path, entry] : m_Assets) {
        const std::string file = path + std::string(kJson);
        const std::shared_ptr<const nlohmann::json> json = ReadJson(file);
        // An asset whose file no longer parses, or is not an object, keeps the values it had.
        if (!json || !json->is_object()) {
            continue;
        }
        const ContentErrors::FileScope scope(m_Errors, DisplayPath(file));
        const DataAsset& asset = *entry.value;
        // typeid on the reference gives the object's real class, not DataAsset. The object is
        // refilled where it stands and cannot become another class, so a different name in the
        // file leaves it unchanged.
        const std::string type = TypeName(typeid(asset));
        if (const auto named = json->find("type"); named == json->end() || *named != type) {
            m_Errors.Add("type",
                         "the class changed from " + QuoteText(type) + "; restart the game to use it");
            continue;
        }
        FieldReader reader({&m_Errors, this, nullptr, 0}, "");
        reader.Read(*json, *entry.value, {"type"});
        entry.value->Loaded(*this);
    }
    LogNewErrors();
}

DataAsset* Resources::FindAsset(std::string_view path, std::string& error) {
    // The "@" and ".json" are both optional: "@cards/a", "cards/a" and "cards/a.json" share one
    // cache entry.
    const auto clean = CleanPath(path, kJson, error);
    return clean ? LoadAssetFile(*clean, error) : nullptr;
}

template <class T>
T* Resources::Reported(T* loaded, const std::string& error) {
    // Null with an empty error means the problem is already in m_Errors, so nothing is added.
    if (loaded == nullptr && !error.empty()) {
        m_Errors.Add("", error);
    }
    // Logs after a success too, since an asset can load while some of its fields were reported.
    LogNewErrors();
    return loaded;
}

DataAsset* Resources::LoadAsset(std::string_view path) {
    std::string error;
    // Reported takes `error` by reference, so it reads the text FindAsset has written by then.
    return Reported(FindAsset(path, error), error);
}

void Resources::ReportWrongClass(std::string_view path, const DataAsset& asset,
                                 const std::type_info& wanted) {
    m_Errors.Add("", "\"@" + asset.path() + "\" is a " + TypeName(typeid(asset)) + ", expected a " +
                         TypeName(wanted) + " (loaded as \"" + std::string(path) + "\")");
    LogNewErrors();
}

// Looks at the folder itself, not at those below it, and returns paths without the extension,
// ready for LoadAssetFile: "cards/" holding b.json and a.json gives "cards/a", "cards/b". A folder
// that cannot be opened gives an empty list.
std::vector<std::string> Resources::ListAssets(std::string_view folder) const {
    std::vector<std::string> out;
    std::string dir(folder);
    while (!dir.empty() && dir.back() == '/') {
        dir.pop_back();
    }
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(m_ContentDir / fs::path(dir), ec)) {
        if (e.is_regular_file(ec) && e.path().extension() == kJson) {
            out.push_back(dir.empty() ? e.path().stem().string() : dir + "/" + e.path().stem().string());
        }
    }
    // A directory is listed in no set order; sorting makes the order the same on every machine.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<DataAsset*> Resources::LoadAllAssets(std::string_view folder) {
    std::vector<DataAsset*> out;
    std::string error;
    const auto clean = CleanPath(folder, "", error);
    std::error_code ec;
    if (!clean) {
        m_Errors.Add("", error);
    } else if (!fs::is_directory(m_ContentDir / fs::path(*clean), ec)) {
        // Reported here because ListAssets would return the same empty list for a missing folder
        // as for an empty one.
        m_Errors.Add("", "missing resource folder " + DisplayPath(std::string(*clean)));
    } else {
        for (const std::string& path : ListAssets(*clean)) {
            std::string ignored;  // problems inside a file are reported against it
            if (DataAsset* asset = LoadAssetFile(path, ignored)) {
                out.push_back(asset);
            }
        }
    }
    LogNewErrors();
    return out;
}

const Prefab* Resources::FindPrefab(std::string_view path, std::string& error) {
    const auto clean = CleanPath(path, kJson, error);
    if (!clean) {
        return nullptr;
    }
    if (const auto it = m_Prefabs.find(*clean); it != m_Prefabs.end()) {
        error = it->second.error;
        return it->second.value.get();
    }
    const std::string key(*clean);
    Entry<Prefab>& entry = m_Prefabs[key];
    const std::string file = key + std::string(kJson);
    if (!Exists(file)) {
        entry.error = MissingAsset(key, file);
    } else if (std::shared_ptr<const nlohmann::json> json = ReadJson(file)) {
        // The prefab shares ownership of the parsed document, so it can still be read after Reload
        // has cleared the document cache.
        entry.value = std::make_unique<Prefab>(*this, DisplayPath(file), std::move(json));
        entry.value->m_Path = key;
    }
    // Stays empty when the file exists but did not parse, as ReadJson has already reported that.
    error = entry.error;
    return entry.value.get();
}

const Prefab* Resources::LoadPrefab(std::string_view path) {
    std::string error;
    return Reported(FindPrefab(path, error), error);
}

const Sprite* Resources::FindSprite(std::string_view path, std::string& error) {
    // The extension is kept as part of the key, unlike for assets and prefabs, so "ui/star" and
    // "ui/star.svg" are two entries even when both open the same file.
    auto clean = CleanPath(path, "", error);
    if (!clean) {
        return nullptr;
    }
    if (const auto it = m_Sprites.find(*clean); it != m_Sprites.end()) {
        error = it->second.error;
        return it->second.value.get();
    }
    const std::string key(*clean);
    Entry<const Sprite>& entry = m_Sprites[key];
    std::string file = key;
    // The extension may be left out when the file is the only picture of that name.
    if (!Exists(file) && fs::path(file).extension().empty()) {
        // The first match wins, so .svg goes before .png. With neither there, `file` stays as
        // written and the message names it that way.
        for (const char* ext : {".svg", ".png"}) {
            if (Exists(file + ext)) {
                file += ext;
                break;
            }
        }
    }
    if (!Exists(file)) {
        entry.error = MissingAsset(key, file);
    } else {
        const std::string fullPath = (m_ContentDir / fs::path(file)).string();
        const ContentDocuments::Picture& picture = m_Documents->LoadSprite(fullPath);
        entry.value = picture.sprite;
        if (entry.value) {
            m_SpritePaths[entry.value.get()] = key;
        } else {
            // The sprite names the file as it was opened; messages show it from the content folder.
            std::string loadError = picture.error;
            if (loadError.starts_with(fullPath)) {
                loadError.replace(0, fullPath.size(), DisplayPath(file));
            }
            // Goes in as a line of its own, and entry.error stays empty so that Reported does not
            // add it again.
            m_Errors.AddLine(loadError);
        }
    }
    error = entry.error;
    return entry.value.get();
}

const Sprite* Resources::LoadSprite(std::string_view path) {
    std::string error;
    return Reported(FindSprite(path, error), error);
}

std::string_view Resources::PathOf(const Sprite* sprite) const {
    // Reload leaves m_SpritePaths alone, so a retired sprite still finds its path. The view points
    // into the map; null or a sprite not loaded here gives an empty one.
    const auto it = m_SpritePaths.find(sprite);
    return it == m_SpritePaths.end() ? std::string_view{} : std::string_view{it->second};
}

}  // namespace platform
