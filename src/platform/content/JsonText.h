#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Parses a content file. On a syntax error returns nothing and sets `error` to
// "line 3, column 14: <what the parser expected>".
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error);

// A JSON value as a message quotes it: `"x"`, `12`, `[1,2]`, shortened when long.
std::string DescribeJson(const nlohmann::json& value);

}  // namespace platform
