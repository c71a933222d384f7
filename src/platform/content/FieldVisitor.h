#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/content/EnumNames.h"

namespace platform {

struct Vec2;
struct Vec3;
struct Vec2Int;
struct Quat;
struct Color;
class Curve;
class Object;
class Component;
class Node;
class Prefab;
class Sprite;
class DataAsset;
template <class T>
class Ref;

// One Ref<T> field seen without its T: enough to read it, assign it and name what it wants.
struct RefField {
    void* ref = nullptr;                     // the Ref<T> itself
    const std::type_info* target = nullptr;  // typeid(T)
    bool targetIsNode = false;               // T is Node (otherwise a component class)
    Object* (*get)(const void* ref) = nullptr;
    // Assigns `object` (or clears on nullptr); false, leaving the field alone, when it is not a T.
    bool (*set)(void* ref, Object* object) = nullptr;
    // True when `object` is a T.
    bool (*accepts)(Object* object) = nullptr;
};

// One asset pointer field: `const Prefab*`, `const Sprite*`, or a pointer to a DataAsset subclass.
struct AssetField {
    enum class Kind { Prefab, Sprite, Data };
    Kind kind = Kind::Data;
    void* pointer = nullptr;                 // the pointer variable itself
    const std::type_info* target = nullptr;  // Data: the declared subclass
    const DataAsset* (*getData)(const void* pointer) = nullptr;
    // Data only: assigns `asset` (or clears on nullptr); false, leaving the field alone, when it is not
    // of the declared class.
    bool (*setData)(void* pointer, DataAsset* asset) = nullptr;

    // Points the field at the asset of its kind: `asset` for a Prefab or a Sprite, `data` for a data
    // asset (null clears it); false, leaving it alone, when the data asset is not of the declared class.
    bool Assign(const void* asset, DataAsset* data) const {
        switch (kind) {
            case Kind::Prefab:
                *static_cast<const Prefab**>(pointer) = static_cast<const Prefab*>(asset);
                return true;
            case Kind::Sprite:
                *static_cast<const Sprite**>(pointer) = static_cast<const Sprite*>(asset);
                return true;
            case Kind::Data:
                return setData(pointer, data);
        }
        return false;
    }
};

// A field its object cannot work without (declared with FieldVisitor::Required): what the content check
// needs to report it unset, a template whose root lacks the class the object looks for on each copy it
// makes, or a control the player must press that lies off the screen.
struct Requirement {
    enum class Kind { Template, Control };
    Kind kind = Kind::Template;
    std::string_view what;  // "the mask template", "the buy button"
    // Template: the prefab named, the class its root must carry (null for any root) and a test for it.
    const Prefab* prefab = nullptr;
    const std::type_info* root = nullptr;
    bool (*rootAccepts)(const Component& component) = nullptr;
    // Control: the node the field names, null when it names nothing.
    const Node* control = nullptr;
};

namespace detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
inline constexpr bool kAlwaysFalse = false;

}  // namespace detail

class FieldVisitor;

// An enum that has content names (RR_ENUM_NAMES).
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(const E* e) {
    { RrEnumNames(e) } -> std::same_as<const EnumNames&>;
};

// A plain record: any struct that declares its fields.
template <class T>
concept FieldRecord = requires(T& t, FieldVisitor& f) {
    t.Fields(f);
};

// Walks the declared fields of an object. Every component and data asset declares its editor fields
// once, and the same declaration loads them from content, writes them out for debugging and checks them:
//
//     void WeaponSlot::Fields(platform::FieldVisitor& f) {
//         f("m_FillBar", m_FillBar);          // Ref<Image>: a path in the document
//         f("m_EntryCoords", m_EntryCoords);  // Vec2Int
//         f("m_Prices", m_Prices);            // std::vector<int>
//         f("m_Weapon", m_Weapon);            // WeaponData*: "@Weapons/harpoon"
//     }
//
// Kinds: bool, int, float, std::string, Vec2, Vec3, Vec2Int, Quat, Color, Curve, named enums, Ref<Node>
// and Ref<component>, `const Prefab*`, `const Sprite*`, pointers to DataAsset subclasses, plain records
// (anything with `void Fields(FieldVisitor&)`), and std::vector and std::optional of all of these.
// Runtime state is simply not declared.
class FieldVisitor {
public:
    enum class Mode {
        Read,   // content -> object (loading)
        Write,  // object -> content (debug dump)
        Other,  // anything else (listing, checks)
    };

    virtual ~FieldVisitor() = default;

    // `name` is a literal: a reader keeps it while the build it is part of runs.
    template <class T>
    void operator()(std::string_view name, T& value) {
        if (EnterField(name)) {
            Visit(value);
            LeaveField();
        }
    }

    // A template field the object cannot work without, read and written as any other prefab field. The
    // content check reports it when it names nothing ("must name <what>") and, with `Root`, when the
    // prefab's root carries no `Root`, the class the object looks for on each copy it makes:
    //
    //     f.Required<TutoMask>("m_MaskPrefab", m_MaskPrefab, "the mask template");
    template <class Root = void>
    void Required(std::string_view name, const Prefab*& value, std::string_view what) {
        if (!EnterField(name)) {
            return;
        }
        Visit(value);
        Requirement need{Requirement::Kind::Template, what, value};
        if constexpr (!std::is_void_v<Root>) {
            need.root = &typeid(Root);
            need.rootAccepts = [](const Component& component) {
                return dynamic_cast<const Root*>(&component) != nullptr;
            };
        }
        Need(need);
        LeaveField();
    }
    // A control the player must press for the game to go on (a screen's button), read and written as any
    // other reference. The content check reports it when it names nothing and when, laid out on the 9:16
    // screen as the content places it, it lies off the screen:
    //
    //     f.Required("m_BuyButton", m_BuyButton, "the buy button");
    template <class T>
    void Required(std::string_view name, Ref<T>& value, std::string_view what) {
        if (!EnterField(name)) {
            return;
        }
        Visit(value);
        Requirement need{Requirement::Kind::Control, what};
        if constexpr (std::is_same_v<T, Node>) {
            need.control = value.get();
        } else {
            need.control = value ? value->node() : nullptr;
        }
        Need(need);
        LeaveField();
    }

    virtual Mode mode() const = 0;

    // Visits one value at the visitor's current position (a field, a list element, an optional's value).
    template <class T>
    void Visit(T& value);

protected:
    // Each Enter* that returns true is matched by its Leave*; false skips the value (a field the content
    // does not set keeps the value the class gave it).
    virtual bool EnterField(std::string_view name) = 0;
    virtual void LeaveField() = 0;

    virtual void Value(bool& value) = 0;
    virtual void Value(int& value) = 0;
    virtual void Value(float& value) = 0;
    virtual void Value(std::string& value) = 0;
    virtual void Value(Vec2& value) = 0;
    virtual void Value(Vec3& value) = 0;
    virtual void Value(Vec2Int& value) = 0;
    virtual void Value(Quat& value) = 0;
    virtual void Value(Color& value) = 0;
    virtual void Value(Curve& value) = 0;
    virtual void EnumValue(std::int64_t& value, const EnumNames& names) = 0;
    virtual void RefValue(const RefField& field) = 0;
    virtual void AssetValue(const AssetField& field) = 0;
    // Called inside a Required field, after its value was visited. Only the content check looks.
    virtual void Need(const Requirement&) {}

    virtual bool EnterRecord() = 0;
    virtual void LeaveRecord() = 0;
    // `size` comes in as the list's current size and goes out as the size it must have.
    virtual bool EnterList(std::size_t& size) = 0;
    virtual bool EnterElement(std::size_t index) = 0;
    virtual void LeaveElement() = 0;
    virtual void LeaveList() = 0;
    // Returns whether the optional holds a value after the visit; when true its value is visited next.
    virtual bool EnterOptional(bool hasValue) = 0;
    virtual void LeaveOptional() = 0;

private:
    template <class T>
    static RefField MakeRefField(Ref<T>& ref);
    template <class P>
    static AssetField MakeDataField(P*& pointer);
};

template <class T>
RefField FieldVisitor::MakeRefField(Ref<T>& ref) {
    RefField f;
    f.ref = &ref;
    f.target = &typeid(T);
    f.targetIsNode = std::is_same_v<T, Node>;
    f.get = [](const void* r) -> Object* { return static_cast<const Ref<T>*>(r)->get(); };
    f.set = [](void* r, Object* object) {
        T* target = dynamic_cast<T*>(object);
        if (object != nullptr && target == nullptr) {
            return false;
        }
        *static_cast<Ref<T>*>(r) = target;
        return true;
    };
    f.accepts = [](Object* object) { return dynamic_cast<T*>(object) != nullptr; };
    return f;
}

template <class P>
AssetField FieldVisitor::MakeDataField(P*& pointer) {
    using T = std::remove_const_t<P>;
    AssetField f;
    f.kind = AssetField::Kind::Data;
    f.pointer = &pointer;
    f.target = &typeid(T);
    f.getData = [](const void* p) -> const DataAsset* { return *static_cast<P* const*>(p); };
    f.setData = [](void* p, DataAsset* asset) {
        T* target = dynamic_cast<T*>(asset);
        if (asset != nullptr && target == nullptr) {
            return false;
        }
        *static_cast<P**>(p) = target;
        return true;
    };
    return f;
}

template <class T>
void FieldVisitor::Visit(T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                  std::is_same_v<T, Vec2Int> || std::is_same_v<T, Quat> || std::is_same_v<T, Color> ||
                  std::is_same_v<T, Curve>) {
        Value(value);
    } else if constexpr (NamedEnum<T>) {
        auto raw = static_cast<std::int64_t>(value);
        EnumValue(raw, RrEnumNames(static_cast<const T*>(nullptr)));
        value = static_cast<T>(raw);
    } else if constexpr (detail::IsRef<T>::value) {
        RefValue(MakeRefField(value));
    } else if constexpr (std::is_same_v<T, const Prefab*>) {
        AssetValue(AssetField{AssetField::Kind::Prefab, &value});
    } else if constexpr (std::is_same_v<T, const Sprite*>) {
        AssetValue(AssetField{AssetField::Kind::Sprite, &value});
    } else if constexpr (std::is_pointer_v<T>) {
        static_assert(std::is_base_of_v<DataAsset, std::remove_cv_t<std::remove_pointer_t<T>>>,
                      "pointer fields are `const Prefab*`, `const Sprite*` or pointers to a DataAsset class");
        AssetValue(MakeDataField(value));
    } else if constexpr (detail::IsVector<T>::value) {
        std::size_t size = value.size();
        if (!EnterList(size)) {
            return;
        }
        value.resize(size);
        for (std::size_t i = 0; i < size; ++i) {
            if (EnterElement(i)) {
                if constexpr (std::is_same_v<typename T::value_type, bool>) {
                    bool element = value[i];
                    Visit(element);
                    value[i] = element;
                } else {
                    Visit(value[i]);
                }
                LeaveElement();
            }
        }
        LeaveList();
    } else if constexpr (detail::IsOptional<T>::value) {
        if (EnterOptional(value.has_value())) {
            if (!value.has_value()) {
                value.emplace();
            }
            Visit(*value);
        } else {
            value.reset();
        }
        LeaveOptional();
    } else if constexpr (FieldRecord<T>) {
        if (EnterRecord()) {
            value.Fields(*this);
            LeaveRecord();
        }
    } else {
        static_assert(detail::kAlwaysFalse<T>,
                      "not a field kind: use bool, int, float, std::string, a math type, a named enum "
                      "(RR_ENUM_NAMES), Ref<T>, an asset pointer, a record with Fields(), or a vector or "
                      "optional of these");
    }
}

}  // namespace platform
