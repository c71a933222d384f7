/*
 * Turns an object's declared fields into JSON by keeping a stack of pointers to the slot being
 * filled. Entering a field or an element pushes the slot inside the current one, the value calls
 * overwrite whatever slot is on top, and the matching Leave call pops it. Records, lists and
 * optionals work on the slot already on top, so their Leave calls have nothing to undo. The
 * pointers lead into the parent's own storage, so a list must not change size while one of its
 * elements is open.
 */
#include "platform/content/FieldWriter.h"

#include "platform/content/Prefab.h"
#include "platform/content/Resources.h"
#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec2Int.h"
#include "platform/math/Vec3.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace platform {

using nlohmann::json;

FieldWriter::FieldWriter(const Resources* resources, const Node* documentRoot)
    : m_Resources(resources), m_Root(documentRoot) {}

bool FieldWriter::EnterField(std::string_view name) {
    // Indexing adds a null entry for a new name, so a field that is entered but gets no value
    // still shows as null.
    m_Stack.push_back(&Current()[std::string(name)]);
    return true;
}

void FieldWriter::LeaveField() {
    m_Stack.pop_back();
}

void FieldWriter::Value(bool& value) {
    Current() = value;
}
void FieldWriter::Value(int& value) {
    Current() = value;
}
void FieldWriter::Value(float& value) {
    Current() = value;
}
void FieldWriter::Value(std::string& value) {
    Current() = value;
}
void FieldWriter::Value(Vec2& value) {
    Current() = {value.x, value.y};
}
void FieldWriter::Value(Vec3& value) {
    Current() = {value.x, value.y, value.z};
}
void FieldWriter::Value(Vec2Int& value) {
    Current() = {value.x, value.y};
}

void FieldWriter::Value(Quat& value) {
    // Written as three angles, not as the four quaternion components.
    const Vec3 euler = value.EulerAngles();
    Current() = {euler.x, euler.y, euler.z};
}

void FieldWriter::Value(Color& value) {
    Current() = value.ToHex();
}

void FieldWriter::Value(Curve& value) {
    // Starts as an array so that a curve without keys gives [] and not null.
    json keys = json::array();
    for (const Keyframe& k : value.keys) {
        keys.push_back(
            {{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
    }
    Current() = std::move(keys);
}

void FieldWriter::EnumValue(std::int64_t& value, const EnumNames& names) {
    const std::string_view name = names.NameOf(value);
    if (name.empty()) {
        Current() = value;  // a value without a name shows as its number
    } else {
        Current() = std::string(name);
    }
}

// Climbs from the node and puts each parent's name in front, leaving out the name of m_Root
// itself. With m_Root at Truck, the node Truck/Body/Wheel gives "Body/Wheel" and Truck gives ".";
// with a null m_Root the first gives "Truck/Body/Wheel".
std::string FieldWriter::PathOf(const Node* node) const {
    std::string path;
    for (const Node* n = node; n != nullptr && n != m_Root; n = n->parent()) {
        path = path.empty() ? n->name() : n->name() + "/" + path;
    }
    return path.empty() ? "." : path;
}

void FieldWriter::RefValue(const RefField& field) {
    Object* target = field.get(field.ref);
    if (target == nullptr) {
        Current() = nullptr;
    } else if (field.targetIsNode) {
        Current() = PathOf(static_cast<Node*>(target));
    } else {
        const auto* component = static_cast<Component*>(target);
        // typeid on the dereferenced pointer asks for the object's own class, not the type the
        // field declares.
        const std::string_view className = ClassRegistry::Get().NameOf(typeid(*component));
        // A component on the root node itself gives ".:" followed by its class name.
        Current() = PathOf(component->node()) + ":" + std::string(className);
    }
}

void FieldWriter::AssetValue(const AssetField& field) {
    std::string path;
    switch (field.kind) {
        case AssetField::Kind::Prefab:
            // field.pointer is the address of the pointer member, hence the cast to a pointer to a
            // pointer.
            if (const Prefab* prefab = *static_cast<const Prefab* const*>(field.pointer)) {
                path = prefab->path();
            }
            break;
        case AssetField::Kind::Sprite:
            if (const Sprite* sprite = *static_cast<const Sprite* const*>(field.pointer)) {
                // A sprite is looked up by address in m_Resources; one it does not know gives an
                // empty path and so null below.
                path = m_Resources != nullptr ? std::string(m_Resources->PathOf(sprite)) : "?";
            }
            break;
        case AssetField::Kind::Data:
            if (const DataAsset* asset = field.getData(field.pointer)) {
                path = asset->path();
            }
            break;
    }
    if (path.empty()) {
        Current() = nullptr;
    } else {
        Current() = "@" + path;
    }
}

bool FieldWriter::EnterRecord() {
    Current() = json::object();
    return true;
}

void FieldWriter::LeaveRecord() {}

bool FieldWriter::EnterList(std::size_t& size) {
    Current() = json::array();
    // Sizing the array up front gives each element a null slot that stays in place while
    // EnterElement's pointer to it is on the stack.
    Current().get_ref<json::array_t&>().resize(size);
    return true;
}

bool FieldWriter::EnterElement(std::size_t index) {
    m_Stack.push_back(&Current()[index]);
    return true;
}

void FieldWriter::LeaveElement() {
    m_Stack.pop_back();
}

void FieldWriter::LeaveList() {}

bool FieldWriter::EnterOptional(bool hasValue) {
    // A present value gets no wrapper: its content is written straight into the current slot.
    if (!hasValue) {
        Current() = nullptr;
    }
    return hasValue;
}

void FieldWriter::LeaveOptional() {}

}  // namespace platform
