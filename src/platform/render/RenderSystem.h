#pragma once

#include <functional>
#include <vector>

#include "platform/render/DebugOverlay.h"

namespace platform {

class Camera;
class Drawable;
class Renderer;
class World;

// The drawing pass of one World (frame step 9, through the World's Draw hook). It keeps the World's
// enabled drawables, sorts them each frame (sorting layer, order in layer, depth far first, with sorting
// groups drawn as units) and draws them through the main camera, then the interface pass (canvases),
// then the debug overlay. Without an attached renderer nothing is drawn, and nothing here needs one.
class RenderSystem {
public:
    using Pass = std::function<void(Renderer&)>;

    explicit RenderSystem(World& world);
    static RenderSystem& Of(World& world);

    // Draws each frame into `renderer` from now on (null stops); the caller keeps it alive meanwhile.
    void Attach(Renderer* renderer);
    Renderer* renderer() const { return m_Renderer; }
    // Draws over the world each frame (the interface).
    void SetInterfacePass(Pass pass) { m_InterfacePass = std::move(pass); }

    void Register(Drawable* drawable);
    void Unregister(Drawable* drawable);

    // The enabled drawables in the order they are drawn through `camera`.
    std::vector<Drawable*> DrawOrder(const Camera& camera) const;

    // One frame into the attached renderer (the Draw hook calls it).
    void Draw();

    DebugOverlay& debugOverlay() { return m_Overlay; }
    const DebugOverlay& debugOverlay() const { return m_Overlay; }

private:
    World* m_World;
    Renderer* m_Renderer = nullptr;
    bool m_HookInstalled = false;
    std::vector<Drawable*> m_Drawables;
    Pass m_InterfacePass;
    DebugOverlay m_Overlay;
};

}  // namespace platform
