/*
 * Splits the stringised enumerator list of an enum into name and value pairs, then looks them up
 * in either direction by scanning the pairs in the order written. Names match exactly, case
 * included.
 */
#include "platform/content/EnumNames.h"

namespace platform {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n')) {
        s.remove_suffix(1);
    }
    return s;
}

}  // namespace

EnumNames::EnumNames(std::string_view typeName, std::string_view names, const std::int64_t* values,
                     std::size_t count)
    : m_TypeName(typeName) {
    // A nested enum is named by its last part in messages ("PauseReason", not "GameManager::PauseReason").
    if (const auto colon = m_TypeName.rfind("::"); colon != std::string::npos) {
        m_TypeName.erase(0, colon + 2);
    }
    m_Entries.reserve(count);
    std::size_t i = 0;
    // With "A, B" the first pass takes "A" and cuts "A,", leaving " B", whose leading space Trim
    // removes. Pairing ends at `count` or at the last name, whichever comes first, so a name never
    // goes without a value.
    while (i < count) {
        const std::size_t comma = names.find(',');
        m_Entries.push_back({std::string(Trim(names.substr(0, comma))), values[i]});
        ++i;
        if (comma == std::string_view::npos) {
            break;
        }
        names.remove_prefix(comma + 1);
    }
}

std::optional<std::int64_t> EnumNames::ValueOf(std::string_view name) const {
    for (const Entry& e : m_Entries) {
        if (e.name == name) {
            return e.value;
        }
    }
    return std::nullopt;
}

std::string_view EnumNames::NameOf(std::int64_t value) const {
    for (const Entry& e : m_Entries) {
        if (e.value == value) {
            // The view points into m_Entries, so it must not outlive this object.
            return e.name;
        }
    }
    return {};
}

std::string EnumNames::List() const {
    std::string out;
    for (const Entry& e : m_Entries) {
        if (!out.empty()) {
            out += ", ";
        }
        out += e.name;
    }
    return out;
}

}  // namespace platform
