#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/Bounds.h"
#include "platform/scene/Component.h"

namespace platform {

class Camera;
class Renderer;

// The base of everything drawn in the world (sprites, lines, particles): a sorting layer and an order in
// it. The draw pass sorts by layer, then order, then depth (far first); a SortingGroup above a drawable
// sorts its whole subtree as one unit at the group's place.
class Drawable : public Component {
public:
    ~Drawable() override;

    void Fields(FieldVisitor& f) override;
    void Validate(ContentErrors& errors) const override;

    int sortingLayerID() const { return m_SortingLayer; }
    void SetSortingLayerID(int id);
    std::string_view sortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    // The world-space box the drawing covers.
    virtual Bounds bounds() const = 0;
    virtual void Draw(Renderer& renderer, const Camera& camera) = 0;

    // Creation order, the last tie-break of the draw order.
    std::uint64_t serial() const { return m_Serial; }
    // The next number of the creation order shared by drawables and sorting groups.
    static std::uint64_t NextSerial();

protected:
    Drawable();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string m_SortingLayerName = "Default";
    int m_SortingOrder = 0;
    int m_SortingLayer = -1;  // resolved from the name at creation
    std::uint64_t m_Serial;
    friend class RenderSystem;
    bool m_Registered = false;
    std::size_t m_DrawSlot = 0;  // index in the render system's list while registered
};

}  // namespace platform
