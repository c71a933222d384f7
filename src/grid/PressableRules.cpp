/*
 * Checks a pressable template's JSON document and files its problems in `errors`, without building
 * a node. CheckPressable opens a file scope first, so that what it adds lands on the template's
 * own file, then looks at the root's layer, then walks the root's components once. During that
 * walk it counts the BoxColliders, range-checks their size and offset through ReadPair, and notes
 * whether one of them covers the held point. The last two messages depend on the whole walk, so
 * they come after the loop.
 */
#include "grid/PressableRules.h"

#include <cmath>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/ContentErrors.h"
#include "platform/content/JsonText.h"
#include "platform/content/Prefab.h"
#include "platform/math/Vec3.h"

namespace game {

namespace {

// A pair of numbers at `field`, or `fallback` when the field is left out; false when it is not a pair.
bool ReadPair(const nlohmann::json& component, const char* field, float fallback, float out[2]) {
    const auto value = component.find(field);
    if (value == component.end()) {
        out[0] = out[1] = fallback;
        return true;
    }
    // `out` is left unwritten on this path, so a caller may read it only after a true result. The
    // callers chain their range test behind the call with && for that reason.
    if (!value->is_array() || value->size() != 2 || !(*value)[0].is_number() || !(*value)[1].is_number()) {
        return false;
    }
    out[0] = (*value)[0].get<float>();
    out[1] = (*value)[1].get<float>();
    return true;
}

// Trims the fixed six decimals of std::to_string for the messages: 2.5 comes out as "2.500000" and
// becomes "2.5", while 3 becomes "3." and then loses its point as well.
std::string Units(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

}  // namespace

void CheckPressable(const platform::Prefab& prefab, std::string_view layer, float maxSide,
                    platform::ContentErrors& errors, const HeldPoint& heldAt) {
    const nlohmann::json& root = prefab.document();
    if (root.contains("instance")) {
        return;  // its own file is checked on its own
    }
    const platform::ContentErrors::FileScope scope(errors, prefab.file());
    const auto layerField = root.find("layer");
    if (layerField == root.end() || !layerField->is_string() ||
        layerField->get<std::string_view>() != layer) {
        errors.Add("layer", "must be \"" + std::string(layer) + "\", the layer a finger picks it on, got " +
                                (layerField == root.end() ? std::string("none")
                                                          : platform::DescribeJson(*layerField)));
    }
    const auto components = root.find("components");
    int colliders = 0;
    // Where the player holds it, in the root's own units (a root's scale would stretch both alike).
    const std::optional<platform::Vec3> heldPoint =
        !heldAt.path.empty() && !root.contains("scale") ? prefab.LocalPositionOf(heldAt.path) : std::nullopt;
    // With no path given, a scale on the root, or a path the prefab cannot resolve, the held-point
    // rule is skipped rather than reported.
    const bool held = heldPoint.has_value();
    const platform::Vec3 at = heldPoint.value_or(platform::Vec3{});
    bool heldOnACollider = false;
    if (components != root.end() && components->is_array()) {
        for (std::size_t i = 0; i < components->size(); ++i) {
            const nlohmann::json& component = (*components)[i];
            const auto type = component.is_object() ? component.find("type") : component.end();
            if (type == component.end() || *type != "BoxCollider") {
                continue;
            }
            ++colliders;
            float size[2];
            float offset[2];
            const std::string where = "components[" + std::to_string(i) + "]";
            if (ReadPair(component, "m_Size", 1.0f, size) &&
                !(size[0] > 0.0f && size[1] > 0.0f && size[0] <= maxSide && size[1] <= maxSide)) {
                errors.Add(where + ".m_Size", "a collider a finger can press is more than 0 and at most " +
                                                  Units(maxSide) + " units across");
            }
            if (ReadPair(component, "m_Offset", 0.0f, offset) &&
                !(std::fabs(offset[0]) <= maxSide && std::fabs(offset[1]) <= maxSide)) {
                errors.Add(where + ".m_Offset", "a collider a finger can press is at most " + Units(maxSide) +
                                                    " units from its node");
            }
            // Both pairs are read again because either array may be unset after a failed read
            // above. The box reaches half its size to each side of its offset, edges included:
            // size 2 at offset 0.5 covers -0.5 to 1.5. One collider that holds the point is
            // enough.
            if (held && ReadPair(component, "m_Size", 1.0f, size) &&
                ReadPair(component, "m_Offset", 0.0f, offset)) {
                heldOnACollider = heldOnACollider || (std::fabs(at.x - offset[0]) <= size[0] * 0.5f &&
                                                      std::fabs(at.y - offset[1]) <= size[1] * 0.5f);
            }
        }
    }
    // A root without colliders gets this message alone, since the held point could not lie on one
    // anyway.
    if (colliders == 0) {
        errors.Add("", "has no BoxCollider on its root: a finger cannot pick it");
    } else if (held && !heldOnACollider) {
        errors.Add(heldAt.field, "the point the player and the guide's hand take it by, \"" +
                                     std::string(heldAt.path) + "\" at (" + Units(at.x) + ", " + Units(at.y) +
                                     "), lies on none of its colliders");
    }
}

}  // namespace game
