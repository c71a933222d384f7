#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/FieldLocator.h"
#include "platform/content/FieldTape.h"
#include "platform/content/FieldVisitor.h"

namespace platform {

class ContentErrors;
class Resources;

// A Ref field waiting for its tree: references inside a document are resolved once the whole document
// is built, so they may point anywhere in it. The field is held as its owner and the steps to it, not as
// an address: a later override may resize the list it sits in (an instance giving a longer list), and
// the field is found afresh when it is resolved.
struct PendingRef {
    FieldOwner owner;              // the component whose fields hold the reference
    std::vector<FieldStep> steps;  // from the owner to the field
    // As written, in the document being built: "Body/Slot0:WeaponSlot"; null for an override to none,
    // which clears what the instanced prefab set.
    const std::string* path = nullptr;
    std::string where;         // the field, for messages
    std::size_t document = 0;  // which document of the build the path is relative to
};

// Reads declared fields from JSON. Every problem is one line in `errors` naming the field's JSON path;
// a field the content leaves out keeps the value the class gave it, and a key no field declares is an
// error (it is nearly always a typo).
class FieldReader final : public FieldVisitor {
public:
    struct Context {
        ContentErrors* errors = nullptr;
        Resources* resources = nullptr;           // for asset fields
        std::vector<PendingRef>* refs = nullptr;  // for Ref fields; null where references cannot be
        std::size_t document = 0;
    };

    // `where` prefixes every JSON path in messages ("Truck/Body:WeaponSlot"); empty for a data asset.
    FieldReader(const Context& context, std::string where);

    // Points the reader at the next object to read, keeping its buffers (a builder reads many).
    void Retarget(std::string_view where, std::size_t document);
    // Writes down what the following reads do to their objects, until called with null (a prefab's build
    // plan keeps the tape of each component).
    void RecordInto(FieldTape* tape) { m_Tape = tape; }

    // Reads `target`'s fields from `object`. Keys in `reserved` belong to the caller ("type", "enabled").
    template <class T>
    void Read(const nlohmann::json& object, T& target,
              std::initializer_list<std::string_view> reserved = {}) {
        m_Owner = {&target, [](void* owner, FieldVisitor& f) { static_cast<T*>(owner)->Fields(f); }};
        if (BeginObject(object, reserved)) {
            target.Fields(*this);
            EndObject();
        }
    }

    Mode mode() const override { return Mode::Read; }

protected:
    bool EnterField(std::string_view name) override;
    void LeaveField() override;

    void Value(bool& value) override;
    void Value(int& value) override;
    void Value(float& value) override;
    void Value(std::string& value) override;
    void Value(Vec2& value) override;
    void Value(Vec3& value) override;
    void Value(Vec2Int& value) override;
    void Value(Quat& value) override;
    void Value(Color& value) override;
    void Value(Curve& value) override;
    void EnumValue(std::int64_t& value, const EnumNames& names) override;
    void RefValue(const RefField& field) override;
    void AssetValue(const AssetField& field) override;

    bool EnterRecord() override;
    void LeaveRecord() override;
    bool EnterList(std::size_t& size) override;
    bool EnterElement(std::size_t index) override;
    void LeaveElement() override;
    void LeaveList() override;
    bool EnterOptional(bool hasValue) override;
    void LeaveOptional() override;

private:
    struct Record {
        const nlohmann::json* object;
        std::initializer_list<std::string_view> reserved;
        std::size_t usedBegin;      // this record's part of m_Used
        std::size_t declaredBegin;  // this record's part of m_Declared
    };
    struct Position {
        const nlohmann::json* value;
        std::size_t whereLength;  // m_Where's length before this position was entered
        std::size_t stepCount;    // m_Steps's size before this position was entered
    };

    bool BeginObject(const nlohmann::json& object, std::initializer_list<std::string_view> reserved);
    void EndObject();
    const nlohmann::json& Current() const { return *m_Positions.back().value; }
    void Enter(const nlohmann::json& value, FieldStep step);
    void Leave();
    // Reports "<where>: expected <expected>, got <value>".
    void Expected(std::string_view expected);
    void Error(std::string_view what);
    bool ReadFloats(const nlohmann::json& array, float* out, std::size_t count) const;
    // Puts what a read did on the tape, when one is recording.
    template <class T>
    void Tape(T entry) {
        if (m_Tape != nullptr) {
            m_Tape->Add(std::move(entry));
        }
    }

    Context m_Context;
    std::string m_Where;
    std::vector<Record> m_Records;
    std::vector<Position> m_Positions;
    std::vector<const nlohmann::json*> m_Used;  // values of the keys some field read
    std::vector<std::string_view> m_Declared;   // every field name the classes declared
    FieldOwner m_Owner;                         // the object being read
    std::vector<FieldStep> m_Steps;             // from it to the current value
    FieldTape* m_Tape = nullptr;
};

}  // namespace platform
