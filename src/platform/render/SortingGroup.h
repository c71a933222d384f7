#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"

namespace platform {

// Draws every drawable below its node as one unit, placed in the draw order by the group's own layer,
// order and depth; inside, the members sort among themselves as usual.
class SortingGroup : public Component {
public:
    void Fields(FieldVisitor& f) override;
    void Validate(ContentErrors& errors) const override;

    int sortingLayerID() const { return m_SortingLayer; }
    void SetSortingLayerName(std::string_view name);
    std::string_view sortingLayerName() const { return m_SortingLayerName; }
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    std::uint64_t serial() const { return m_Serial; }

    SortingGroup();

protected:
    void Awake() override;

private:
    std::string m_SortingLayerName = "Default";
    int m_SortingOrder = 0;
    int m_SortingLayer = -1;
    std::uint64_t m_Serial;
};

}  // namespace platform
