#pragma once

#include <string>
#include <typeinfo>

namespace platform {

// A class as content and messages name it: its registered name, or else its C++ name without namespaces.
std::string TypeName(const std::type_info& type);

}  // namespace platform
