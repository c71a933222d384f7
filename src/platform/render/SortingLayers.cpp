/*
 * Holds the ordered layer names of a World and turns names into indexes. Both the built-in list
 * and the file's list go through SetNames, which checks everything before it stores anything.
 * Lookups then share IndexOf: Resolve replaces an unknown name with the default layer, while
 * ValidateName reports it as a content error.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

#include "platform/content/ContentErrors.h"
#include "platform/content/JsonText.h"
#include "platform/content/Resources.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"

namespace platform {

SortingLayers::SortingLayers() {
    SetNames({"Background", "Default", "Truck", "Grid", "Pieces", "Bullets", "Effects", "UI"});
}

// Delegating first puts the built-in list in place, so each way out of this constructor leaves a
// usable list.
SortingLayers::SortingLayers(World& world) : SortingLayers() {
    Resources& resources = world.resources();
    if (!resources.Exists(kFile)) {
        return;
    }
    std::string error;
    std::optional<std::vector<std::string>> names = resources.ReadLayerNames(kFile, ", back to front", error);
    if (!names && error.empty()) {
        return;  // unreadable: already reported
    }
    if (names) {
        // SetNames returns an empty string on success, so the single test below covers both a
        // failed read and a rejected list.
        error = SetNames(std::move(*names));
    }
    if (!error.empty()) {
        resources.errors().AddLine(resources.DisplayPath(kFile) + ": " + error);
        resources.LogNewErrors();
    }
}

std::string SortingLayers::SetNames(std::vector<std::string> names) {
    if (names.empty()) {
        return "sorting layers: the list is empty";
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) {
            return "sorting layers: layer " + std::to_string(i) + " has no name";
        }
        // Searches only the names before i; getting the end of that range back means there is no
        // earlier duplicate.
        if (std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), names[i]) !=
            names.begin() + static_cast<std::ptrdiff_t>(i)) {
            return "sorting layers: " + QuoteText(names[i]) + " is named twice";
        }
    }
    const auto def = std::find(names.begin(), names.end(), kDefault);
    if (def == names.end()) {
        return std::string("sorting layers: no \"") + kDefault + "\" layer";
    }
    // The index has to be taken before the move, while `def` and `names.begin()` still refer to
    // the same list. The built-in list gives 1.
    m_Default = static_cast<int>(def - names.begin());
    m_Names = std::move(names);
    return {};
}

// The match is exact, including case. SetNames refuses duplicates, so the first hit is the only
// one.
int SortingLayers::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < m_Names.size(); ++i) {
        if (m_Names[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The view points into m_Names, so it must not be kept across a SetNames call.
std::string_view SortingLayers::NameOf(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_Names.size() ? std::string_view(m_Names[index])
                                                                          : std::string_view{};
}

SortingLayers& SortingLayers::Of(World& world) {
    return world.Extension<SortingLayers>();
}

int SortingLayers::Resolve(std::string_view name) const {
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Warning("unknown sorting layer " + QuoteText(name) + "; drawing on \"" + kDefault + "\"");
        return m_Default;
    }
    return index;
}

void SortingLayers::ValidateName(const Component& component, std::string_view name, ContentErrors& errors) {
    const SortingLayers& layers = Of(component.world());
    if (layers.IndexOf(name) >= 0) {
        return;
    }
    std::string list;
    // Each name is copied, so cutting it for the message leaves the real list whole.
    for (std::string layer : layers.names()) {
        CutText(layer);  // a hostile list file must not flood the message
        list += list.empty() ? layer : ", " + layer;
    }
    errors.Add(ContentErrors::Where(component, "m_SortingLayerName"),
               "unknown sorting layer " + QuoteText(name) + " (" +
                   component.world().resources().DisplayPath(kFile) + " has " + list + ")");
}

}  // namespace platform
