#include "platform/content/JsonText.h"

namespace platform {

namespace {

constexpr std::size_t kMaxQuoted = 40;

// Line and column (both from 1) of the byte at `offset`; columns count bytes.
void LineColumn(std::string_view text, std::size_t offset, std::size_t& line, std::size_t& column) {
    line = 1;
    column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte is one past the character the parser stopped at.
        std::size_t line = 0;
        std::size_t column = 0;
        LineColumn(text, e.byte == 0 ? 0 : e.byte - 1, line, column);
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error while ..."
        if (const auto at = what.find("syntax error"); at != std::string::npos) {
            what.erase(0, at);
        } else if (const auto colon = what.rfind(": "); colon != std::string::npos) {
            what.erase(0, colon + 2);
        }
        error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
        return std::nullopt;
    }
}

std::string DescribeJson(const nlohmann::json& value) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kMaxQuoted) {
        text.resize(kMaxQuoted - 3);
        text += "...";
    }
    return text;
}

}  // namespace platform
