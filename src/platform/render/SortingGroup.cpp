/*
 * Keeps a sorting layer both as the name that content stores and as an index into the World's
 * layer list. Awake turns the name into the index, which is -1 until then. The setter finds the
 * list through the node's scene, so it needs a node.
 */
#include "platform/render/SortingGroup.h"

#include "platform/content/FieldVisitor.h"
#include "platform/render/Drawable.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace platform {

RR_REGISTER_COMPONENT(SortingGroup);

SortingGroup::SortingGroup() : m_Serial(Drawable::NextSerial()) {}

void SortingGroup::Fields(FieldVisitor& f) {
    f("m_SortingLayerName", m_SortingLayerName);
    f("m_SortingOrder", m_SortingOrder);
}

void SortingGroup::Validate(ContentErrors& errors) const {
    SortingLayers::ValidateName(*this, m_SortingLayerName, errors);
}

void SortingGroup::Awake() {
    SetSortingLayerName(m_SortingLayerName);
}

void SortingGroup::SetSortingLayerName(std::string_view name) {
    const SortingLayers& layers = SortingLayers::Of(node()->scene().world());
    m_SortingLayer = layers.Resolve(name);
    // Written back from the index, so an unknown name becomes "Default" and both fields agree.
    m_SortingLayerName = std::string(layers.NameOf(m_SortingLayer));
}

}  // namespace platform
