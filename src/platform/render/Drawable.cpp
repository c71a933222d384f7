/*
 * Gives drawn components their place in the draw order and keeps them listed with the World's
 * RenderSystem while enabled. Awake resolves the layer name to an index, then OnEnable and
 * OnDisable register and unregister, with m_Registered stopping either from happening twice. The
 * destructor unregisters a drawable that is still listed.
 */
#include "platform/render/Drawable.h"

#include <atomic>

#include "platform/content/FieldVisitor.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace platform {

namespace {
// One counter for the whole process; the atomic increment gives callers on different threads
// different numbers.
std::atomic<std::uint64_t> g_NextSerial{1};
}  // namespace

std::uint64_t Drawable::NextSerial() {
    return g_NextSerial.fetch_add(1);
}

Drawable::Drawable() : m_Serial(NextSerial()) {}

Drawable::~Drawable() {
    if (m_Registered && node() != nullptr) {
        if (RenderSystem* system = node()->scene().world().FindExtension<RenderSystem>()) {
            system->Unregister(this);
        }
    }
}

void Drawable::Fields(FieldVisitor& f) {
    f("m_SortingLayerName", m_SortingLayerName);
    f("m_SortingOrder", m_SortingOrder);
}

void Drawable::Validate(ContentErrors& errors) const {
    SortingLayers::ValidateName(*this, m_SortingLayerName, errors);
}

void Drawable::Awake() {
    // A layer already set through a setter has a non-negative index and is kept.
    if (m_SortingLayer < 0) {
        SetSortingLayerName(m_SortingLayerName);
    }
}

void Drawable::OnEnable() {
    if (!m_Registered) {
        RenderSystem::Of(node()->scene().world()).Register(this);
        m_Registered = true;
    }
}

void Drawable::OnDisable() {
    if (m_Registered) {
        RenderSystem::Of(node()->scene().world()).Unregister(this);
        m_Registered = false;
    }
}

void Drawable::SetSortingLayerID(int id) {
    const SortingLayers& layers = SortingLayers::Of(node()->scene().world());
    // An index without a name falls back to the default layer, so the stored index and name still
    // describe the same layer.
    if (layers.NameOf(id).empty()) {
        id = layers.defaultIndex();
    }
    m_SortingLayer = id;
    m_SortingLayerName = std::string(layers.NameOf(id));
}

std::string_view Drawable::sortingLayerName() const {
    return m_SortingLayerName;
}

void Drawable::SetSortingLayerName(std::string_view name) {
    const SortingLayers& layers = SortingLayers::Of(node()->scene().world());
    m_SortingLayer = layers.Resolve(name);
    // Stores the name of the layer that was resolved, not the name passed in, so the two fields
    // agree.
    m_SortingLayerName = std::string(layers.NameOf(m_SortingLayer));
}

}  // namespace platform
