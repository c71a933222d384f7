#pragma once

#include <array>
#include <string>
#include <string_view>

namespace game {

// The short number format of every balance and price: 999, 1K, 1.1K, 12.3K, 1.2M, 2.1B; the largest
// balance reads "Max". Negative values are never shortened.
class CurrencyStr {
public:
    static std::string Format(int _Value);

    // Suffix by the number of thousands divisions.
    static constexpr std::array<std::string_view, 11> s_Letters = {"",  "K", "M", "B", "T", "q",
                                                                   "Q", "s", "S", "O", "N"};
};

}  // namespace game
