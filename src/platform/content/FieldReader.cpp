/*
 * Reads the fields an object declares out of JSON, turning each mismatch into an error line that
 * names the JSON path. Read opens the root object and lets the class's Fields call back into the
 * Enter, Value and Leave methods. A stack of positions holds the JSON value being read, while the
 * path text and the steps grow on entry and are cut back on leaving. Scene references are queued
 * for later instead of being looked up, and assets are fetched through Resources. While a tape is
 * set, what the reads did is also written to it.
 */
#include "platform/content/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/content/ContentErrors.h"
#include "platform/content/JsonText.h"
#include "platform/content/Resources.h"
#include "platform/content/TypeName.h"
#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec2Int.h"
#include "platform/math/Vec3.h"

namespace platform {

using nlohmann::json;

namespace {

// Edit distance, for "did you mean" on unknown fields.
std::size_t Distance(std::string_view a, std::string_view b) {
    // One row of the edit distance table is enough: before each pass row[j] is the distance from
    // the first i - 1 characters of a to the first j of b. "m_Slot" against "m_Slots" ends at 1, a
    // single insertion.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, because the next column needs the previous row's
            // value as its diagonal.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// A number a float holds: out of range it would silently turn into infinity.
bool IsFloat(const json& j) {
    if (!j.is_number()) {
        return false;
    }
    // Tested as a double, before any narrowing to float: 1e39 is a fine double but above the
    // largest float, so it is refused.
    const double d = j.get<double>();
    return std::isfinite(d) && std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Accepts whole numbers written with a fraction part: 3.0 passes, 3.5 does not. The finite test is
// needed because floor leaves infinity unchanged. Size is not limited here; 1e300 passes too.
bool IsIntegral(const json& j) {
    if (j.is_number_integer()) {
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        return std::isfinite(d) && std::floor(d) == d;
    }
    return false;
}

// A whole number an int holds.
bool IsInt(const json& j) {
    if (!IsIntegral(j)) {
        return false;
    }
    // A double holds every int exactly, so the comparison is exact at both ends: 2147483647 passes
    // and 2147483648 is refused.
    const double d = j.get<double>();
    return d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max();
}

}  // namespace

FieldReader::FieldReader(const Context& context, std::string where)
    : m_Context(context), m_Where(std::move(where)) {}

// Call it only between reads: the saved path lengths refer to the current m_Where, and replacing
// the text in the middle of a read would make Leave cut it at the wrong place.
void FieldReader::Retarget(std::string_view where, std::size_t document) {
    m_Where.assign(where);
    m_Context.document = document;
}

bool FieldReader::BeginObject(const json& object, std::initializer_list<std::string_view> reserved) {
    // Pushed before the type check, since Expected describes the current value. On failure it is
    // popped again, so EndObject must be called only after a true result.
    m_Positions.push_back({&object, m_Where.size(), m_Steps.size()});
    if (!object.is_object()) {
        Expected("an object");
        m_Positions.pop_back();
        return false;
    }
    m_Records.push_back({&object, reserved, m_Used.size(), m_Declared.size()});
    return true;
}

void FieldReader::EndObject() {
    LeaveRecord();
    m_Positions.pop_back();
}

// Saves the lengths before adding the step, so that Leave can undo both. Callers add their part of
// m_Where after this call; text added earlier would survive Leave.
void FieldReader::Enter(const json& value, FieldStep step) {
    m_Positions.push_back({&value, m_Where.size(), m_Steps.size()});
    m_Steps.push_back(std::move(step));
}

void FieldReader::Leave() {
    m_Where.resize(m_Positions.back().whereLength);
    m_Steps.resize(m_Positions.back().stepCount);
    m_Positions.pop_back();
}

void FieldReader::Error(std::string_view what) {
    m_Context.errors->Add(m_Where, what);
}

void FieldReader::Expected(std::string_view expected) {
    std::string what = "expected ";
    what += expected;
    what += ", got ";
    what += DescribeJson(Current());
    Error(what);
}

bool FieldReader::EnterField(std::string_view name) {
    const Record& record = m_Records.back();
    // Noted even when the key is absent, so that LeaveRecord can suggest this name for a misspelt
    // key.
    m_Declared.push_back(name);
    const auto it = record.object->find(name);
    Tape(FieldTape::Entered{name, it != record.object->end()});
    if (it == record.object->end()) {
        // Nothing was entered, so the object keeps its value and no LeaveField may follow: it
        // would pop the position of the enclosing object.
        return false;
    }
    // The address of the value identifies the key as read, which lets LeaveRecord find the
    // leftovers without comparing names again.
    m_Used.push_back(&*it);
    Enter(*it, {name});
    if (!m_Where.empty()) {
        m_Where += '.';
    }
    m_Where += name;
    return true;
}

void FieldReader::LeaveField() {
    Leave();
}

// On a mismatch the target keeps its value, one error is added and nothing goes on the tape. The
// other plain values, the vectors, rotations, colours and enums follow the same rule.
void FieldReader::Value(bool& value) {
    if (Current().is_boolean()) {
        value = Current().get<bool>();
        Tape(value);
    } else {
        Expected("true or false");
    }
}

void FieldReader::Value(int& value) {
    const json& j = Current();
    if (IsInt(j)) {
        // A number such as 3.0 is stored as floating point and goes through double; IsInt has
        // already shown that it is whole and in range.
        value = j.is_number_integer() ? j.get<int>() : static_cast<int>(j.get<double>());
        Tape(value);
        return;
    }
    Expected("an integer");
}

void FieldReader::Value(float& value) {
    if (IsFloat(Current())) {
        value = Current().get<float>();
        Tape(value);
    } else {
        Expected("a number");
    }
}

void FieldReader::Value(std::string& value) {
    if (Current().is_string()) {
        value = Current().get<std::string>();
        Tape(value);
    } else {
        Expected("a string");
    }
}

// Checks every element before writing the first, so a failed call leaves out untouched. The length
// must match exactly, which is what lets the colour reader try four numbers and then three.
bool FieldReader::ReadFloats(const json& array, float* out, std::size_t count) const {
    if (!array.is_array() || array.size() != count) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!IsFloat(array[i])) {
            return false;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = array[i].get<float>();
    }
    return true;
}

void FieldReader::Value(Vec2& value) {
    float v[2];
    if (ReadFloats(Current(), v, 2)) {
        value = {v[0], v[1]};
        Tape(value);
    } else {
        Expected("[x, y]");
    }
}

void FieldReader::Value(Vec3& value) {
    float v[3];
    if (ReadFloats(Current(), v, 3)) {
        value = {v[0], v[1], v[2]};
        Tape(value);
    } else {
        Expected("[x, y, z]");
    }
}

void FieldReader::Value(Vec2Int& value) {
    const json& j = Current();
    if (j.is_array() && j.size() == 2 && IsInt(j[0]) && IsInt(j[1])) {
        value = {static_cast<int>(j[0].get<double>()), static_cast<int>(j[1].get<double>())};
        Tape(value);
    } else {
        Expected("[x, y] in whole numbers");
    }
}

void FieldReader::Value(Quat& value) {
    float v[3];
    if (ReadFloats(Current(), v, 3)) {
        value = Quat::Euler(v[0], v[1], v[2]);
        Tape(value);
    } else {
        Expected("Euler angles in degrees [x, y, z]");
    }
}

void FieldReader::Value(Color& value) {
    const json& j = Current();
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        // A string without a leading '#' never reaches FromHex; it falls through to the error at
        // the end, as does a hex text that FromHex rejects.
        if (!text.empty() && text[0] == '#') {
            if (const auto color = Color::FromHex(text)) {
                value = *color;
                Tape(value);
                return;
            }
        }
    } else if (float v[4]; ReadFloats(j, v, 4)) {
        value = {v[0], v[1], v[2], v[3]};
        Tape(value);
        return;
    } else if (ReadFloats(j, v, 3)) {
        // Three numbers make an opaque colour: [1, 0, 0] becomes {1, 0, 0, 1}.
        value = {v[0], v[1], v[2], 1.0f};
        Tape(value);
        return;
    }
    Expected("a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
}

void FieldReader::Value(Curve& value) {
    static constexpr std::string_view kExpected =
        "a curve: a list of keys {\"time\", \"value\", \"inTangent\", \"outTangent\"} or \"linear\", "
        "\"easeInOut\", \"constant1\"";
    const json& j = Current();
    if (j.is_string()) {
        if (auto curve = Curve::FromShorthand(j.get_ref<const std::string&>())) {
            value = std::move(*curve);
            Tape(value);
        } else {
            Expected(kExpected);
        }
        return;
    }
    if (!j.is_array()) {
        Expected(kExpected);
        return;
    }
    // Keys are records of their own, so a misspelt key name is caught like any other field.
    struct Key {
        Keyframe k;
        void Fields(FieldVisitor& f) {
            f("time", k.time);
            f("value", k.value);
            f("inTangent", k.inTangent);
            f("outTangent", k.outTangent);
        }
    };
    // The tape keeps the curve the keys make, not how they were read.
    FieldTape* const tape = std::exchange(m_Tape, nullptr);
    std::vector<Key> keys;
    // The keys go through this same reader, so their errors carry the list index and key name. A
    // key field that is missing or malformed keeps the Keyframe default, and the curve is still
    // replaced below.
    Visit(keys);
    // Must be put back before the curve is taped below, or the recording would lose this field and
    // everything after it.
    m_Tape = tape;
    std::vector<Keyframe> frames;
    frames.reserve(keys.size());
    for (const Key& key : keys) {
        frames.push_back(key.k);
    }
    value = Curve(std::move(frames));
    Tape(value);
}

void FieldReader::EnumValue(std::int64_t& value, const EnumNames& names) {
    const json& j = Current();
    if (j.is_string()) {
        if (const auto v = names.ValueOf(j.get_ref<const std::string&>())) {
            value = *v;
            Tape(FieldTape::EnumRead{value});
            return;
        }
    }
    Expected("a " + names.typeName() + ": one of " + names.List());
}

void FieldReader::RefValue(const RefField& field) {
    const json& j = Current();
    // Null and the empty string both mean no reference.
    const bool none = j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty());
    if (!none && !j.is_string()) {
        Expected("a path in the document such as \"Body/Slot0\" or \"Body/Slot0:WeaponSlot\"");
        return;
    }
    // Without a queue nothing could resolve the path later, so only clearing the field is
    // accepted.
    if (m_Context.refs == nullptr) {
        if (none) {
            field.set(field.ref, nullptr);
        } else {
            Error("a data asset cannot refer to scene objects");
        }
        return;
    }
    field.set(field.ref, nullptr);
    // Queued even when none: references resolve in the order read, so an override to none wins over
    // the reference the instanced prefab queued before it.
    const std::string* path = none ? nullptr : &j.get_ref<const std::string&>();
    // The path points into the JSON string itself, so the document must outlive the queue. The
    // steps are copied, because m_Steps changes as reading goes on.
    m_Context.refs->push_back({m_Owner, m_Steps, path, m_Where, m_Context.document});
    Tape(FieldTape::RefRead{m_Steps, path, m_Where});
}

void FieldReader::AssetValue(const AssetField& field) {
    const json& j = Current();
    const bool none = j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty());
    if (none) {
        field.Assign(nullptr, nullptr);
        Tape(FieldTape::AssetRead{true, nullptr, nullptr});
        return;
    }
    static constexpr std::string_view kExpected[] = {
        "a prefab path such as \"@prefabs/bullets/harpoon\"",
        "a sprite path such as \"@sprites/icons/coin.svg\"",
        "an asset path such as \"@Weapons/harpoon\"",
    };
    // Indexed by the kind's number, so the texts must stay in the order of the AssetField::Kind
    // values.
    const std::string_view expected = kExpected[static_cast<int>(field.kind)];
    // Reading the first character needs no length check: an empty string was handled as none
    // above.
    if (!j.is_string() || j.get_ref<const std::string&>()[0] != '@') {
        Expected(expected);
        return;
    }
    if (m_Context.resources == nullptr) {
        Error("assets cannot be loaded here");
        return;
    }
    const std::string& path = j.get_ref<const std::string&>();
    std::string error;
    // What the field became; left alone when the load failed.
    FieldTape::AssetRead read;
    switch (field.kind) {
        case AssetField::Kind::Prefab:
            if (const Prefab* prefab = m_Context.resources->FindPrefab(path, error)) {
                read = {field.Assign(prefab, nullptr), prefab, nullptr};
            }
            break;
        case AssetField::Kind::Sprite:
            if (const Sprite* sprite = m_Context.resources->FindSprite(path, error)) {
                read = {field.Assign(sprite, nullptr), sprite, nullptr};
            }
            break;
        case AssetField::Kind::Data:
            if (DataAsset* asset = m_Context.resources->FindAsset(path, error)) {
                // The asset exists but may be of another class than the field wants; Assign then
                // returns false and the error names both types.
                if (field.Assign(nullptr, asset)) {
                    read = {true, nullptr, asset};
                } else {
                    error = "\"" + path + "\" is a " + TypeName(typeid(*asset)) + ", expected a " +
                            TypeName(*field.target);
                }
            }
            break;
    }
    // Taped after a failed load too, with the entry left at its defaults.
    Tape(read);
    if (!error.empty()) {
        Error(error);
    }
}

bool FieldReader::EnterRecord() {
    if (!Current().is_object()) {
        Expected("an object");
        return false;
    }
    // The position was already pushed by the enclosing field or element. No keys are reserved in a
    // nested record, so a "type" there is an error unless the record declares it.
    m_Records.push_back({&Current(), {}, m_Used.size(), m_Declared.size()});
    return true;
}

void FieldReader::LeaveRecord() {
    const Record& record = m_Records.back();
    // Nested records have already removed their own entries, so everything from here to the end of
    // m_Used belongs to this record.
    const auto usedBegin = m_Used.begin() + static_cast<std::ptrdiff_t>(record.usedBegin);
    for (auto it = record.object->begin(); it != record.object->end(); ++it) {
        const std::string& key = it.key();
        if (std::find(usedBegin, m_Used.end(), &*it) != m_Used.end() ||
            std::find(record.reserved.begin(), record.reserved.end(), key) != record.reserved.end()) {
            continue;
        }
        std::string what = "unknown field";
        std::string_view closest;
        std::size_t best = 3;  // suggest only near misses
        for (std::size_t i = record.declaredBegin; i < m_Declared.size(); ++i) {
            const std::string_view name = m_Declared[i];
            // The distance is at least the difference in length: a long key costs nothing to pass over.
            const std::size_t apart =
                key.size() > name.size() ? key.size() - name.size() : name.size() - key.size();
            // The limit shrinks with each better match, and on a tie the name declared first
            // stays. For "m_Spd" against "m_Speed" the lengths differ by 2, so the distance is
            // computed; it is 2, and the name is suggested.
            if (apart >= best) {
                continue;
            }
            if (const std::size_t d = Distance(key, name); d < best) {
                best = d;
                closest = name;
            }
        }
        if (!closest.empty()) {
            what += " (did you mean \"";
            what += closest;
            what += "\"?)";
        }
        // The path is lengthened only for this message and then cut back, so the next unknown key
        // starts from the record's own path.
        const std::size_t length = m_Where.size();
        if (!m_Where.empty()) {
            m_Where += '.';
        }
        m_Where += ShortText(key);
        Error(what);
        m_Where.resize(length);
    }
    // Both lists are cut before the pop, because record refers to the element that pop_back
    // destroys.
    m_Used.resize(record.usedBegin);
    m_Declared.resize(record.declaredBegin);
    m_Records.pop_back();
}

bool FieldReader::EnterList(std::size_t& size) {
    if (!Current().is_array()) {
        Expected("a list");
        return false;
    }
    size = Current().size();
    Tape(FieldTape::ListSize{size});
    return true;
}

bool FieldReader::EnterElement(std::size_t index) {
    // The index must be below the size EnterList gave: operator[] on a constant array does not
    // check it. The empty name marks the step as a list element.
    Enter(Current()[index], {{}, index});
    m_Where += '[';
    m_Where += std::to_string(index);
    m_Where += ']';
    return true;
}

void FieldReader::LeaveElement() {
    Leave();
}

// EnterList pushes no position, so there is nothing to undo.
void FieldReader::LeaveList() {}

// The document decides, whatever the field held before: null means absent. No position is pushed,
// so the contained value is read from this same JSON value.
bool FieldReader::EnterOptional(bool) {
    const bool present = !Current().is_null();
    Tape(FieldTape::Present{present});
    return present;
}

void FieldReader::LeaveOptional() {}

}  // namespace platform
