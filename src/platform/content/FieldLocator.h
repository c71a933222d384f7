#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/content/FieldScanner.h"

namespace platform {

// An object with declared fields, seen without its class: enough to walk its fields again.
struct FieldOwner {
    void* object = nullptr;
    void (*fields)(void* object, FieldVisitor& f) = nullptr;
};

// One step from an object to one of its values: a field by name, or (with an empty name) a list element.
// Names view the literals the classes declare their fields with (`f("m_Slots", m_Slots)`).
struct FieldStep {
    std::string_view name;
    std::size_t index = 0;
};

// Finds the Ref field at `steps` in an object's declared fields, as the object is now: a list may have
// grown or shrunk since the steps were taken. Changes nothing.
class FieldLocator final : public FieldScanner {
public:
    // The Ref field at `steps` in `owner`, or nothing when there is none there any more.
    static std::optional<RefField> FindRef(const FieldOwner& owner, const std::vector<FieldStep>& steps);

protected:
    bool EnterField(std::string_view name) override;
    void LeaveField() override { --m_Depth; }
    void RefValue(const RefField& field) override;
    bool EnterRecord() override { return true; }
    bool EnterList(std::size_t&) override { return true; }
    bool EnterElement(std::size_t index) override;
    void LeaveElement() override { --m_Depth; }
    bool EnterOptional(bool hasValue) override { return hasValue; }

private:
    explicit FieldLocator(const std::vector<FieldStep>& steps) : m_Steps(steps) {}

    const std::vector<FieldStep>& m_Steps;
    std::size_t m_Depth = 0;  // steps matched so far
    std::optional<RefField> m_Found;
};

}  // namespace platform
