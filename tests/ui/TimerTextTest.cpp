/*
 * Checks how a remaining time in seconds becomes a minutes-and-seconds label, including fractions,
 * long times, negative values and NaN.
 */
#include "ui/TimerText.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

TEST(TimerText, CutsToWholeSecondsAndPadsBothFields) {
    struct Case {
        float remTime;
        const char* text;
    };
    // 59.999 stays 00:59 because fractions are cut, not rounded, and 6000 s is 100 minutes, so the
    // minutes outgrow two digits.
    const Case cases[] = {
        {60.0f, "01:00"}, {59.5f, "00:59"},  {59.999f, "00:59"}, {40.0f, "00:40"},
        {15.0f, "00:15"}, {14.99f, "00:14"}, {9.0f, "00:09"},    {0.5f, "00:00"},
        {0.0f, "00:00"},  {61.0f, "01:01"},  {600.0f, "10:00"},  {6000.0f, "100:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimerText::Format(c.remTime), c.text) << c.remTime;
    }
}

TEST(TimerText, NeverShowsANegativeOrBrokenCount) {
    EXPECT_EQ(TimerText::Format(-0.01f), "00:00");
    EXPECT_EQ(TimerText::Format(-75.0f), "00:00");
    EXPECT_EQ(TimerText::Format(std::numeric_limits<float>::quiet_NaN()), "00:00");
}

}  // namespace
}  // namespace game
