/*
 * Cuts the name out after the last slash, or returns the whole path.
 */
#include "platform/content/Asset.h"

namespace platform {

std::string Asset::name() const {
    const auto slash = m_Path.rfind('/');
    return slash == std::string::npos ? m_Path : m_Path.substr(slash + 1);
}

}  // namespace platform
