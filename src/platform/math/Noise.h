#pragma once

namespace platform {

// Smooth 2D gradient noise in [0, 1], the same for the same inputs on every run and machine. It is 0.5
// on every integer lattice point and repeats every 256 units on each axis.
float Perlin2D(float x, float y);

}  // namespace platform
