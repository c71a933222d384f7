#pragma once

#include <optional>
#include <string>

#include "platform/content/FieldVisitor.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace platform {

// The properties of a node itself in a node document, read like any record so that typos and wrong
// kinds are reported the same way as component fields. Each is left out unless the document sets it.
struct NodeFields {
    std::optional<std::string> name;
    std::optional<bool> active;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
    std::optional<std::string> layer;

    void Fields(FieldVisitor& f) {
        f("name", name);
        f("active", active);
        f("position", position);
        f("rotation", rotation);
        f("scale", scale);
        f("layer", layer);
    }
};

}  // namespace platform
