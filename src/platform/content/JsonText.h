#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Content files nest no deeper than this (objects and lists together): deeper ones are refused with a
// line, so nothing that walks a document can run out of stack.
inline constexpr std::size_t kMaxJsonDepth = 256;
// Values and names quoted in messages are cut to this many characters.
inline constexpr std::size_t kMaxQuoted = 80;

// Parses a content file. On a problem returns nothing and sets `error` to
// "line 3, column 14: <what is wrong>": a syntax error, a number beyond double range, or nesting deeper
// than kMaxJsonDepth. Never throws.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error);

// A JSON value as a message quotes it: `"x"`, `12`, `[1,2]`, cut to kMaxQuoted characters. Reads only
// what it shows, so a deep or huge value costs no more than a small one.
std::string DescribeJson(const nlohmann::json& value);

// Cuts `text` to `limit` characters (at least 4), the last three "...", never inside a UTF-8 sequence.
void CutText(std::string& text, std::size_t limit = kMaxQuoted);

// Content text as a message quotes it: in double quotes, control characters escaped, cut to kMaxQuoted.
std::string QuoteText(std::string_view text);
// The same without the quotes, for names inside a path ("Truck/Body").
std::string ShortText(std::string_view text);

}  // namespace platform
