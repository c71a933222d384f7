#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/TextLayout.h"

namespace platform {

// Colour markup in labels: `<color=name>` or `<color=#rrggbb[aa]>` ... `</color>`, nested to any depth.
// Anything else that looks like a tag (unknown names, a malformed colour, a `</color>` with nothing
// open, a '<' without its '>') is shown as it stands; a tag left open colours the rest of the text.
class RichText {
public:
    // The characters of `text` (UTF-8) in their colours, tags removed. With `markup` off every character
    // is literal (text the player typed).
    static std::vector<StyledChar> Parse(std::string_view text, Color base, bool markup = true);
    // A colour by name ("red", "orange", ...) or "#rrggbb[aa]"; empty for anything else.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace platform
