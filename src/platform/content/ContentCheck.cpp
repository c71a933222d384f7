#include "platform/content/ContentCheck.h"

#include <algorithm>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/SoundFile.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/content/DataAsset.h"
#include "platform/content/DocumentBuilder.h"
#include "platform/content/Prefab.h"
#include "platform/content/RequiredFields.h"
#include "platform/content/Resources.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprite.h"
#include "platform/render/sdl/SdlSpriteDecode.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

struct ContentFiles {
    std::vector<std::string> settings;  // "SortingLayers.json"
    std::vector<std::string> assets;    // "Weapons/harpoon"
    std::vector<std::string> prefabs;   // "prefabs/ui/life_icon"
    std::vector<std::string> scenes;    // "Game"
    std::vector<std::string> sprites;   // "sprites/icons/coin.svg"
    std::vector<std::string> sounds;    // "Sounds/horn.ogg"
};

std::string WithoutExtension(const fs::path& relative) {
    return (relative.parent_path() / relative.stem()).generic_string();
}

ContentFiles ListContent(const fs::path& contentDir) {
    ContentFiles files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(contentDir,
                                                    fs::directory_options::follow_directory_symlink, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec || !it->is_regular_file(ec)) {
            continue;
        }
        const fs::path relative = it->path().lexically_relative(contentDir);
        const std::string top = relative.begin()->string();
        const std::string ext = relative.extension().string();
        if (top == "sprites") {
            if (ext == ".svg" || ext == ".png") {
                files.sprites.push_back(relative.generic_string());
            }
        } else if (SoundFile::IsSoundFile(relative.generic_string())) {
            files.sounds.push_back(relative.generic_string());
        } else if (ext != ".json") {
            continue;
        } else if (!relative.has_parent_path()) {
            files.settings.push_back(relative.generic_string());  // settings, not assets
        } else if (top == "prefabs") {
            files.prefabs.push_back(WithoutExtension(relative));
        } else if (top == "scenes") {
            files.scenes.push_back(WithoutExtension(relative.lexically_relative("scenes")));
        } else {
            files.assets.push_back(WithoutExtension(relative));
        }
    }
    for (auto* list :
         {&files.settings, &files.assets, &files.prefabs, &files.scenes, &files.sprites, &files.sounds}) {
        std::sort(list->begin(), list->end());
    }
    return files;
}

// Decodes every sound file no sound asset has decoded already (those report against their asset), so a
// file dropped in without its asset is checked too.
void CheckSoundFiles(Resources& resources, const std::vector<DataAsset*>& assets,
                     const std::vector<std::string>& sounds) {
    std::set<std::string, std::less<>> decoded;
    for (DataAsset* asset : assets) {
        if (const auto* sound = dynamic_cast<const SoundRecipe*>(asset);
            sound != nullptr && !sound->m_File.empty()) {
            decoded.insert(sound->m_File.front() == '@' ? sound->m_File.substr(1) : sound->m_File);
        }
    }
    for (const std::string& file : sounds) {
        if (decoded.contains(file)) {
            continue;
        }
        const ContentErrors::FileScope scope(resources.errors(), resources.DisplayPath(file));
        std::string error;
        if (const std::optional<std::string> bytes = resources.ReadBytes(file, error)) {
            if (!SoundFile::Decode(file, *bytes, error)) {
                resources.errors().Add("", "the sound file " + error);
            }
        } else {
            resources.errors().Add("", error);
        }
    }
}

// Runs the class rules of every component built in the scratch scene, and the rules of the templates
// each declares it needs, naming the file they came from.
void ValidateComponents(const Node& node, ContentErrors& errors) {
    for (const auto& component : node.components()) {
        component->Validate(errors);
        RequiredFields::Check(*component, errors);
    }
    for (const Node* child : node.children()) {
        ValidateComponents(*child, errors);
    }
}

void ValidateScene(const Scene& scene, ContentErrors& errors, const std::string& file) {
    const ContentErrors::FileScope scope(errors, file);
    for (const Node* root : scene.roots()) {
        ValidateComponents(*root, errors);
    }
}

// Whether a node document carries a component of class `name` (an instanced node is taken as carrying
// it: its prefab is checked on its own).
bool CarriesClass(const nlohmann::json& node, std::string_view name) {
    if (node.contains("instance")) {
        return true;
    }
    const auto components = node.find("components");
    if (components == node.end() || !components->is_array()) {
        return false;
    }
    return std::any_of(components->begin(), components->end(), [name](const nlohmann::json& component) {
        const auto type = component.is_object() ? component.find("type") : component.end();
        return type != component.end() && type->is_string() && type->get<std::string_view>() == name;
    });
}

// Whether a component of one of the classes `names` is anywhere in the tree below `node`.
bool HoldsOneOf(const Node& node, std::span<const std::string_view> names) {
    for (const auto& owned : node.components()) {
        const Component& component = *owned;
        const std::string_view name = ClassRegistry::Get().NameOf(typeid(component));
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            return true;
        }
    }
    return std::any_of(node.children().begin(), node.children().end(),
                       [names](const Node* child) { return HoldsOneOf(*child, names); });
}

// "A, B or C".
std::string OneOf(std::span<const std::string_view> names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + std::string(names[i]);
    }
    return text;
}

bool IsComponentClass(std::string_view name) {
    return !name.empty() && ClassRegistry::Get().ComponentFactoryOf(name) != nullptr;
}

}  // namespace

ContentErrors CheckContent(const fs::path& contentDir, std::string_view firstScene,
                           std::shared_ptr<ContentDocuments> documents,
                           std::span<const std::string_view> starters, std::shared_ptr<Resources>* loaded) {
    std::error_code ec;
    if (!fs::is_directory(contentDir, ec)) {
        ContentErrors errors;
        errors.AddLine(contentDir.string() + ": not a content folder");
        return errors;
    }
    WorldOptions options;
    options.contentDir = contentDir;
    options.resources = std::make_shared<Resources>(contentDir, std::move(documents));
    options.resources->SetLogErrors(false);
    options.logToConsole = false;
    World world(options);
    Resources& resources = world.resources();
    const ContentFiles files = ListContent(contentDir);

    // The game starts with this scene: without it, it would stop before the first frame.
    if (std::string error; !firstScene.empty() && !resources.FindScene(firstScene, error)) {
        resources.errors().Add("", error);
    }
    // Settings are read by the systems that own them; each must at least be readable JSON. The sorting
    // and physics layers are read here as the game reads them, so their problems are the lines it gives.
    for (const std::string& file : files.settings) {
        if (file != SortingLayers::kFile && file != PhysicsLayers::kFile) {
            resources.ReadJson(file);
        }
    }
    SortingLayers::Of(world);
    PhysicsLayers::Of(world);

    std::vector<DataAsset*> assets;
    for (const std::string& path : files.assets) {
        if (DataAsset* asset = resources.LoadAsset(path)) {
            assets.push_back(asset);
        }
    }
    // Every picture is decoded as the renderer would: a file cut short or damaged would be missing or
    // drawn in part.
    std::vector<const Sprite*> sprites;
    std::vector<const std::string*> spritePaths;
    for (const std::string& path : files.sprites) {
        if (const Sprite* sprite = resources.LoadSprite(path)) {
            sprites.push_back(sprite);
            spritePaths.push_back(&path);
        }
    }
    // Decoded aside while the rest is checked; their lines come last.
    std::future<std::vector<std::string>> decoded = SpriteDecodeProblemsAside(std::move(sprites));
    CheckSoundFiles(resources, assets, files.sounds);
    // Trees are built and wired but not woken: the check reads content and runs no game behaviour.
    Scene& scene = world.scene();
    for (const std::string& path : files.prefabs) {
        if (const Prefab* prefab = resources.LoadPrefab(path)) {
            DocumentBuilder builder(scene, resources);
            builder.BuildTree(prefab->document(), nullptr, prefab->file(), prefab);
            builder.Finish(false);
            ValidateScene(scene, resources.errors(), prefab->file());
            scene.DestroyAll();
            // The game finds its managers and screens by their class: a prefab named after a component class
            // carries one at its root. Without it the screen is there to see and nothing drives it (a chest
            // screen whose buttons do nothing).
            const std::string stem = fs::path(path).stem().string();
            if (IsComponentClass(stem) && !CarriesClass(prefab->document(), stem)) {
                const ContentErrors::FileScope scope(resources.errors(), prefab->file());
                resources.errors().Add("",
                                       "named after the component class \"" + stem +
                                           "\" but its root carries none (the game finds it by its class)");
            }
        }
    }
    for (const std::string& name : files.scenes) {
        const std::string file = "scenes/" + name + ".json";
        if (const std::shared_ptr<const nlohmann::json> document = resources.ReadJson(file)) {
            DocumentBuilder builder(scene, resources);
            builder.BuildScene(*document, resources.DisplayPath(file));
            builder.Finish(false);
            ValidateScene(scene, resources.errors(), resources.DisplayPath(file));
            if (name == firstScene && !starters.empty() &&
                std::none_of(scene.roots().begin(), scene.roots().end(),
                             [starters](const Node* root) { return HoldsOneOf(*root, starters); })) {
                resources.errors().AddLine(resources.DisplayPath(file) +
                                           ": the scene the game starts with holds no " + OneOf(starters) +
                                           ": it would show and never lead into the game");
            }
            scene.DestroyAll();
        }
    }
    // Class rules last: by now every asset a rule might look at is loaded.
    for (DataAsset* asset : assets) {
        const ContentErrors::FileScope scope(resources.errors(),
                                             resources.DisplayPath(asset->path() + ".json"));
        asset->Validate(resources.errors());
    }
    const std::vector<std::string> problems = decoded.get();
    for (std::size_t i = 0; i < problems.size(); ++i) {
        if (!problems[i].empty()) {
            resources.errors().AddLine(resources.DisplayPath(*spritePaths[i]) + ": " + problems[i]);
        }
    }
    if (loaded != nullptr && resources.errors().empty()) {
        resources.SetLogErrors(true);
        *loaded = options.resources;
    }
    return resources.errors();
}

}  // namespace platform
