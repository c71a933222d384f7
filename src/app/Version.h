#pragma once

namespace app {

// The build's version, as recordings and reports name it.
inline constexpr const char* kVersion = "0.1.0";

}  // namespace app
