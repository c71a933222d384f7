#pragma once

namespace platform {

// Nearest integer, halves to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2. This is how every
// float becomes an int in game rules. Out-of-range values saturate; NaN gives 0.
int RoundHalfEven(float value);

}  // namespace platform
