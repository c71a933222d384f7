#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/FieldVisitor.h"

namespace platform {

class Node;
class Resources;

// Writes declared fields out as content JSON (the debug dump), in the same form the reader takes, so a
// dump can be read back. References are written as paths from `documentRoot` (or from the scene roots
// when it is null or the target lies outside it).
class FieldWriter final : public FieldVisitor {
public:
    FieldWriter(const Resources* resources, const Node* documentRoot);

    template <class T>
    nlohmann::json Write(T& target) {
        nlohmann::json out = nlohmann::json::object();
        m_Stack.push_back(&out);
        target.Fields(*this);
        m_Stack.pop_back();
        return out;
    }

    Mode mode() const override { return Mode::Write; }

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
    nlohmann::json& Current() { return *m_Stack.back(); }
    // The path of `node` as a reference writes it.
    std::string PathOf(const Node* node) const;

    const Resources* m_Resources;
    const Node* m_Root;
    std::vector<nlohmann::json*> m_Stack;
};

// The debug dump of any object with declared fields.
template <class T>
nlohmann::json DumpFields(T& target, const Resources* resources = nullptr,
                          const Node* documentRoot = nullptr) {
    FieldWriter writer(resources, documentRoot);
    return writer.Write(target);
}

}  // namespace platform
