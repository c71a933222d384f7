/*
 * Runs a table of amounts through CurrencyStr::Format and compares each result with its exact
 * text.
 */
#include <gtest/gtest.h>

#include <string>

#include "shop/CurrencyStr.h"

namespace game {
namespace {

struct FormatCase {
    int value;
    const char* text;
};

// The decimal is cut, not rounded (999999 gives 999.9K), and dropped when zero (1099 gives 1K).
TEST(CurrencyStrTest, ShortensThousandsAndKeepsOneTruncatedDecimal) {
    const FormatCase cases[] = {
        {0, "0"},          {999, "999"},         {-1500, "-1500"},    {1000, "1K"},       {1050, "1K"},
        {1099, "1K"},      {1100, "1.1K"},       {12345, "12.3K"},    {999999, "999.9K"}, {1000000, "1M"},
        {1250000, "1.2M"}, {2147483646, "2.1B"}, {2147483647, "Max"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(CurrencyStr::Format(c.value), c.text) << c.value;
    }
}

}  // namespace
}  // namespace game
