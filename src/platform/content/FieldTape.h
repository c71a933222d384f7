#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/content/FieldLocator.h"
#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec2Int.h"
#include "platform/math/Vec3.h"

namespace platform {

class DataAsset;
struct PendingRef;

// What a FieldReader did to one object, in the order it did it: which declared fields the document set,
// the values it gave them (already checked and converted: a colour is a Color, a path an asset), list
// sizes, which optionals hold a value, and the references it queued. Played onto a fresh object of the
// same class, it makes the same changes without the document: the object's Fields() walks the same
// fields in the same order, and each answer comes off the tape.
//
// Only a clean read is worth keeping: where the reader found a problem the tape is not what a replay
// should follow, and the caller throws it away.
class FieldTape {
public:
    // EnterField's answer: whether the document sets the field `name`.
    struct Entered {
        std::string_view name;
        bool yes = false;
    };
    // EnterOptional's answer: whether the optional holds a value.
    struct Present {
        bool yes = false;
    };
    struct ListSize {
        std::size_t size = 0;
    };
    struct EnumRead {
        std::int64_t value = 0;
    };
    // A Ref field: cleared, then queued to be resolved with the tree.
    struct RefRead {
        std::vector<FieldStep> steps;
        const std::string* path = nullptr;  // in the document, which outlives the tape; null for none
        std::string where;
    };
    // An asset field: set to the loaded asset, or left alone (the load failed and was reported before).
    struct AssetRead {
        bool set = false;
        const void* asset = nullptr;  // the Prefab or Sprite
        DataAsset* data = nullptr;    // a data asset
    };
    using Entry = std::variant<Entered, Present, ListSize, bool, int, float, std::string, Vec2, Vec3, Vec2Int,
                               Quat, Color, Curve, EnumRead, RefRead, AssetRead>;

    void Add(Entry entry) { m_Entries.push_back(std::move(entry)); }
    bool empty() const { return m_Entries.empty(); }

    // Makes the recorded changes to `owner`; references go to `refs`, against `document` of the build.
    // False when the object's fields did not walk as the tape did (its class declares them differently
    // from one object to the next): the object is then only partly set, and the tape is no plan.
    bool Play(const FieldOwner& owner, std::vector<PendingRef>& refs, std::size_t document) const;

private:
    std::vector<Entry> m_Entries;
};

}  // namespace platform
