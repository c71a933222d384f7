#include "platform/content/JsonText.h"

#include <cstdio>

namespace platform {

using nlohmann::json;

namespace {

// Line and column (both from 1) of the byte at `offset`; columns count bytes.
std::string LineColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The offset of the first bracket that opens past kMaxJsonDepth, or npos. Strings are skipped, so a
// bracket inside text does not count.
std::size_t TooDeepAt(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                return i;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

// The parser quotes what it last read ("last read: '...'", "parsing '1e999'"), which may be a whole
// string of the file: cut it like any quoted value.
std::string CutQuotedToken(std::string what) {
    for (const std::string_view marker : {"last read: '", "parsing '"}) {
        const std::size_t begin = what.find(marker);
        if (begin == std::string::npos) {
            continue;
        }
        const std::size_t start = begin + marker.size();
        const std::size_t end = what.rfind('\'');
        if (end != std::string::npos && end > start && end - start > kMaxQuoted) {
            // The parser has already written control characters out as <U+0000>.
            std::string token = what.substr(start, end - start);
            CutText(token);
            what.replace(start, end - start, token);
        }
    }
    return what;
}

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error while ..." -> the part
// after the parser's own position.
std::string ParserWords(const std::string& what) {
    if (const auto at = what.find("syntax error"); at != std::string::npos) {
        return CutQuotedToken(what.substr(at));
    }
    if (const auto bracket = what.find("] "); bracket != std::string::npos) {
        std::string rest = what.substr(bracket + 2);
        if (rest.starts_with("parse error")) {
            if (const auto colon = rest.find(": "); colon != std::string::npos) {
                rest.erase(0, colon + 2);
            }
        }
        return CutQuotedToken(rest);
    }
    return CutQuotedToken(what);
}

// Finds where the parser gave up, for the errors its exceptions do not place (a number beyond double
// range is an out_of_range error without a byte offset).
struct ErrorLocator : nlohmann::json_sax<json> {
    std::size_t position = 0;
    std::string what;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t at, const std::string& token,
                     const nlohmann::detail::exception& ex) override {
        position = at >= token.size() ? at - token.size() + 1 : 0;  // from the token's first character
        what = ex.what();
        return false;
    }
};

void AppendEscaped(std::string& out, std::string_view text, std::size_t limit) {
    for (const char c : text) {
        if (out.size() >= limit) {
            return;
        }
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", u);
            out += code;
        } else {
            out += c;
        }
    }
}

// Writes `value` compactly into `out`, stopping once `out` passes `limit`: every level writes at least
// one character, so the depth walked is bounded by the limit too.
void Describe(const json& value, std::string& out, std::size_t limit) {
    if (out.size() > limit) {
        return;
    }
    switch (value.type()) {
        case json::value_t::object:
        case json::value_t::array: {
            const bool object = value.is_object();
            out += object ? '{' : '[';
            bool first = true;
            for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
                if (!first) {
                    out += ',';
                }
                first = false;
                if (object) {
                    out += '"';
                    AppendEscaped(out, it.key(), limit + 1);
                    out += "\":";
                }
                Describe(it.value(), out, limit);
            }
            out += object ? '}' : ']';
            break;
        }
        case json::value_t::string:
            out += '"';
            AppendEscaped(out, value.get_ref<const std::string&>(), limit + 1);
            out += '"';
            break;
        default:
            out += value.dump();
            break;
    }
}

}  // namespace

std::optional<json> ParseJsonText(std::string_view text, std::string& error) {
    if (const std::size_t at = TooDeepAt(text); at != std::string_view::npos) {
        error = LineColumn(text, at) + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // e.byte is one past the character the parser stopped at.
        error = LineColumn(text, e.byte == 0 ? 0 : e.byte - 1) + ": " + ParserWords(e.what());
    } catch (const json::exception&) {
        ErrorLocator locator;
        json::sax_parse(text.begin(), text.end(), &locator);
        error = LineColumn(text, locator.position == 0 ? 0 : locator.position - 1) + ": " +
                ParserWords(locator.what);
    }
    return std::nullopt;
}

void CutText(std::string& text, std::size_t limit) {
    if (text.size() <= limit) {
        return;
    }
    std::size_t keep = limit - 3;
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) {
        --keep;  // never inside a UTF-8 sequence
    }
    text.resize(keep);
    text += "...";
}

std::string DescribeJson(const json& value) {
    std::string text;
    Describe(value, text, kMaxQuoted);
    CutText(text);
    return text;
}

std::string ShortText(std::string_view text) {
    std::string out;
    AppendEscaped(out, text, kMaxQuoted + 1);
    CutText(out);
    return out;
}

std::string QuoteText(std::string_view text) {
    return '"' + ShortText(text) + '"';
}

}  // namespace platform
