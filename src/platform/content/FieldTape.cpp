#include "platform/content/FieldTape.h"

#include "platform/content/FieldReader.h"

namespace platform {

namespace {

// Answers an object's Fields() from a tape. Once the walk and the tape part ways (a field the tape did
// not expect, a value of another kind, the end of the tape) it answers "not set" to everything left, so
// the object keeps what it has and nothing is read past the tape.
class TapePlayer final : public FieldVisitor {
public:
    TapePlayer(const std::vector<FieldTape::Entry>& entries, const FieldOwner& owner,
               std::vector<PendingRef>& refs, std::size_t document)
        : m_Entries(entries), m_Owner(owner), m_Refs(refs), m_Document(document) {}

    // Whether the walk took every entry of the tape, in step.
    bool Finished() const { return !m_OutOfStep && m_Next == m_Entries.size(); }

    Mode mode() const override { return Mode::Read; }

protected:
    bool EnterField(std::string_view name) override {
        const auto* entry = Next<FieldTape::Entered>();
        // The class names its fields with the same literals each time: the same text at the same
        // address needs no comparing.
        if (entry == nullptr || entry->name.size() != name.size() ||
            (entry->name.data() != name.data() && entry->name != name)) {
            m_OutOfStep = true;
            return false;
        }
        return entry->yes;
    }
    void LeaveField() override {}

    void Value(bool& value) override { Take(value); }
    void Value(int& value) override { Take(value); }
    void Value(float& value) override { Take(value); }
    void Value(std::string& value) override { Take(value); }
    void Value(Vec2& value) override { Take(value); }
    void Value(Vec3& value) override { Take(value); }
    void Value(Vec2Int& value) override { Take(value); }
    void Value(Quat& value) override { Take(value); }
    void Value(Color& value) override { Take(value); }
    void Value(Curve& value) override { Take(value); }
    void EnumValue(std::int64_t& value, const EnumNames&) override {
        if (const auto* entry = Next<FieldTape::EnumRead>()) {
            value = entry->value;
        }
    }
    void RefValue(const RefField& field) override {
        if (const auto* entry = Next<FieldTape::RefRead>()) {
            field.set(field.ref, nullptr);
            m_Refs.push_back({m_Owner, entry->steps, entry->path, entry->where, m_Document});
        }
    }
    void AssetValue(const AssetField& field) override {
        const auto* entry = Next<FieldTape::AssetRead>();
        if (entry != nullptr && entry->set) {
            field.Assign(entry->asset, entry->data);
        }
    }

    bool EnterRecord() override { return !m_OutOfStep; }
    void LeaveRecord() override {}
    bool EnterList(std::size_t& size) override {
        const auto* entry = Next<FieldTape::ListSize>();
        if (entry == nullptr) {
            return false;
        }
        size = entry->size;
        return true;
    }
    bool EnterElement(std::size_t) override { return !m_OutOfStep; }
    void LeaveElement() override {}
    void LeaveList() override {}
    bool EnterOptional(bool hasValue) override {
        const auto* entry = Next<FieldTape::Present>();
        return entry == nullptr ? hasValue : entry->yes;
    }
    void LeaveOptional() override {}

private:
    // The next entry if it is a T; otherwise nothing, from now on.
    template <class T>
    const T* Next() {
        if (m_OutOfStep || m_Next == m_Entries.size()) {
            m_OutOfStep = true;
            return nullptr;
        }
        const T* entry = std::get_if<T>(&m_Entries[m_Next]);
        if (entry == nullptr) {
            m_OutOfStep = true;
            return nullptr;
        }
        ++m_Next;
        return entry;
    }
    template <class T>
    void Take(T& value) {
        if (const T* entry = Next<T>()) {
            value = *entry;
        }
    }

    const std::vector<FieldTape::Entry>& m_Entries;
    const FieldOwner& m_Owner;
    std::vector<PendingRef>& m_Refs;
    std::size_t m_Document;
    std::size_t m_Next = 0;
    bool m_OutOfStep = false;
};

}  // namespace

bool FieldTape::Play(const FieldOwner& owner, std::vector<PendingRef>& refs, std::size_t document) const {
    TapePlayer player(m_Entries, owner, refs, document);
    owner.fields(owner.object, player);
    return player.Finished();
}

}  // namespace platform
