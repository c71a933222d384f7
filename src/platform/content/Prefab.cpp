#include "platform/content/Prefab.h"

#include <nlohmann/json.hpp>

namespace platform {

Prefab::Prefab(Resources& resources, std::string file, std::shared_ptr<const nlohmann::json> document)
    : m_Resources(&resources), m_File(std::move(file)), m_Document(std::move(document)) {}

Prefab::~Prefab() = default;

}  // namespace platform
