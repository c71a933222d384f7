#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The names of an enum's values, as content writes them. Built once per enum by RR_ENUM_NAMES.
class EnumNames {
public:
    struct Entry {
        std::string name;
        std::int64_t value;
    };

    // `names` is the stringised list of enumerators ("A, B, C"); `values` holds their values in the
    // same order, so explicit and non-contiguous values (`XP = 1`) come out right.
    EnumNames(std::string_view typeName, std::string_view names, const std::int64_t* values,
              std::size_t count);

    const std::string& typeName() const { return m_TypeName; }
    const std::vector<Entry>& entries() const { return m_Entries; }

    std::optional<std::int64_t> ValueOf(std::string_view name) const;
    // The first name with that value; empty when the value has none.
    std::string_view NameOf(std::int64_t value) const;
    // "A, B, C" for messages.
    std::string List() const;

private:
    std::string m_TypeName;
    std::vector<Entry> m_Entries;
};

}  // namespace platform

// Placed after an enum, in the enum's namespace, it gives the enum its content names:
//     enum class GamePhase { PREPARATION, LOADING, ROUND_SETUP };
//     RR_ENUM_NAMES(GamePhase, PREPARATION, LOADING, ROUND_SETUP)
// Works for enums nested in a class too (`RR_ENUM_NAMES(GameManager::PauseReason, ...)`, written at
// namespace scope after the class). The lookup is found by argument-dependent lookup on the enum type.
#define RR_ENUM_NAMES(Type, ...)                                                                        \
    [[maybe_unused]] inline const ::platform::EnumNames& RrEnumNames(const Type*) {                     \
        using enum Type;                                                                                \
        static const Type values[] = {__VA_ARGS__};                                                     \
        static const ::platform::EnumNames names = [] {                                                 \
            std::int64_t raw[sizeof(values) / sizeof(values[0])];                                       \
            for (std::size_t i = 0; i < sizeof(values) / sizeof(values[0]); ++i) {                      \
                raw[i] = static_cast<std::int64_t>(values[i]);                                          \
            }                                                                                           \
            return ::platform::EnumNames(#Type, #__VA_ARGS__, raw, sizeof(values) / sizeof(values[0])); \
        }();                                                                                            \
        return names;                                                                                   \
    }
