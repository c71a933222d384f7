#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/content/FieldVisitor.h"

namespace platform {

// A visitor that reads declared fields without changing them, for checks and look-ups: every value is
// passed over and nothing nested is entered unless a subclass says otherwise. A subclass overrides what it
// looks at (FieldLocator follows steps to one reference, RequiredFields looks at what a component needs).
class FieldScanner : public FieldVisitor {
public:
    Mode mode() const override { return Mode::Other; }

protected:
    void Value(bool&) override {}
    void Value(int&) override {}
    void Value(float&) override {}
    void Value(std::string&) override {}
    void Value(Vec2&) override {}
    void Value(Vec3&) override {}
    void Value(Vec2Int&) override {}
    void Value(Quat&) override {}
    void Value(Color&) override {}
    void Value(Curve&) override {}
    void EnumValue(std::int64_t&, const EnumNames&) override {}
    void RefValue(const RefField&) override {}
    void AssetValue(const AssetField&) override {}

    bool EnterRecord() override { return false; }
    void LeaveRecord() override {}
    bool EnterList(std::size_t&) override { return false; }
    bool EnterElement(std::size_t) override { return false; }
    void LeaveElement() override {}
    void LeaveList() override {}
    bool EnterOptional(bool) override { return false; }
    void LeaveOptional() override {}
};

}  // namespace platform
