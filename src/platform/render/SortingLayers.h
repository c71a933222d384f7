#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Component;
class ContentErrors;
class World;

// The sorting layers of one World, back to front, read from content/SortingLayers.json (a list of names).
// A drawable's layer is its index in the list: lower layers are drawn first.
class SortingLayers {
public:
    static constexpr const char* kFile = "SortingLayers.json";
    static constexpr const char* kDefault = "Default";

    // Loads the World's list; a missing or faulty file is reported once and the built-in list used.
    explicit SortingLayers(World& world);
    // The built-in list (tests, and Worlds without the file).
    SortingLayers();

    // Replaces the list. Returns "" on success, else a one-line reason, leaving the list unchanged: an
    // empty list, an empty name, a name used twice, or no "Default".
    std::string SetNames(std::vector<std::string> names);
    // The index of the layer, or -1 for an unknown name.
    int IndexOf(std::string_view name) const;
    // The name of a layer, or "" out of range.
    std::string_view NameOf(int index) const;
    int defaultIndex() const { return m_Default; }
    // The index for `name`; an unknown name logs a warning and gives "Default".
    int Resolve(std::string_view name) const;
    const std::vector<std::string>& names() const { return m_Names; }
    // For the content check: reports `name` as the `m_SortingLayerName` of `component` when this World has
    // no such layer ("Truck/Body:SpriteRenderer.m_SortingLayerName: unknown sorting layer ...").
    static void ValidateName(const Component& component, std::string_view name, ContentErrors& errors);

    static SortingLayers& Of(World& world);

private:
    std::vector<std::string> m_Names;
    int m_Default = 0;
};

}  // namespace platform
