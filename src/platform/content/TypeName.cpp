/*
 * Finds the name to show for a type: the ClassRegistry is asked first, and a type without a name
 * there gets its demangled C++ name.
 */
#include "platform/content/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>

#include "platform/scene/ClassRegistry.h"

namespace platform {

std::string TypeName(const std::type_info& type) {
    if (const std::string_view registered = ClassRegistry::Get().NameOf(std::type_index(type));
        !registered.empty()) {
        return std::string(registered);
    }
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // "platform::Sprite" has its last "::" at 8, so ten characters go and "Sprite" is left.
    if (const auto colon = name.rfind("::"); colon != std::string::npos) {
        name.erase(0, colon + 2);
    }
    return name;
}

}  // namespace platform
