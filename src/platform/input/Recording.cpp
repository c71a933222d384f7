/*
 * Turns a recorded run into line-based text and back. Write prints the header fields, the "events"
 * line, one line per event and the closing "end" line. Parse takes the same layout line by line:
 * SplitWords cuts a line into words, a stage variable decides what the line may be, and Number and
 * ReadEvent convert its words. The helpers report only what is wrong; Parse puts the line number
 * in front and gives up at the first problem. Verbs are spelled in kVerbs for writing and again in
 * ReadEvent for reading, so a new event type needs both, plus a case in Write's switch.
 */
#include "platform/input/Recording.h"

#include "platform/math/FloatText.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <limits>
#include <set>
#include <type_traits>

namespace platform {

namespace {

using Type = RecordedEvent::Type;

struct Verb {
    Type type;
    std::string_view name;
};
// Both key types share "key" and both focus types share "focus"; the last word of the line
// ("down", "lost") tells them apart. That is why the table is searched only from type to name.
constexpr std::array<Verb, 12> kVerbs = {{{Type::PointerDown, "down"},
                                          {Type::PointerMove, "move"},
                                          {Type::PointerUp, "up"},
                                          {Type::KeyDown, "key"},
                                          {Type::KeyUp, "key"},
                                          {Type::Text, "text"},
                                          {Type::FocusGained, "focus"},
                                          {Type::FocusLost, "focus"},
                                          {Type::Resize, "resize"},
                                          {Type::Step, "step"},
                                          {Type::Scene, "scene"},
                                          {Type::Reload, "reload"}}};

std::string_view VerbOf(Type type) {
    for (const Verb& v : kVerbs) {
        if (v.type == type) {
            return v.name;
        }
    }
    // Reached only by a type without a row in kVerbs. ReadEvent knows no "?" verb, so such a line
    // would not read back.
    return "?";
}

// Escapes line breaks and other control characters, so a text never spreads over a second line and
// SplitWords can undo it. A tab becomes \t, a carriage return \x0d.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, the bytes of a non-ASCII UTF-8 character are negative and would
        // pass the test below 0x20. As unsigned they are 0x80 or more and are copied unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// One line cut into words: runs of non-spaces, or double-quoted texts with their escapes undone.
struct Word {
    std::string text;
    // Keeps "12" in quotes distinct from a bare 12: Number refuses the first, and a text event or
    // a save key refuses the second.
    bool quoted = false;
};

// Appends the words of one line to `words`. On failure it returns false with `error` set, and
// `words` may already hold the words before the bad one.
bool SplitWords(std::string_view line, std::vector<Word>& words, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        // A carriage return counts as a space, so files with Windows line ends read the same.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        Word word;
        if (line[i] != '"') {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                word.text += line[i++];
            }
            words.push_back(std::move(word));
            continue;
        }
        word.quoted = true;
        ++i;
        for (;;) {
            // Checked before each character, so a line that ends inside the quotes is reported
            // instead of read past its end.
            if (i >= line.size()) {
                error = "a text in quotes has no closing \"";
                return false;
            }
            const char c = line[i++];
            if (c == '"') {
                break;
            }
            if (c != '\\') {
                word.text += c;
                continue;
            }
            // A backslash as the last character gives '\0' here, which matches no escape and ends
            // in the error below.
            const char e = i < line.size() ? line[i++] : '\0';
            if (e == '"' || e == '\\') {
                word.text += e;
            } else if (e == 'n') {
                word.text += '\n';
            } else if (e == 't') {
                word.text += '\t';
            } else if (unsigned byte = 0;
                       e == 'x' && i + 2 <= line.size() &&
                       std::from_chars(line.data() + i, line.data() + i + 2, byte, 16).ptr ==
                           line.data() + i + 2) {
                // Both hex digits were consumed, or the pointer test would have failed: \x1b gives
                // byte 27, while \x4g stops after the 4 and is an unknown escape.
                word.text += static_cast<char>(byte);
                i += 2;
            } else {
                error = "unknown escape in a quoted text (\\\" \\\\ \\n \\t \\xHH)";
                return false;
            }
        }
        words.push_back(std::move(word));
    }
    return true;
}

// Succeeds only when the whole unquoted word is a number that fits T. Use the value in `out` only
// on true: "12x" may leave 12 there and still return false.
template <class T>
bool Number(const Word& word, T& out) {
    if (word.quoted || word.text.empty()) {
        return false;
    }
    if constexpr (std::is_floating_point_v<T>) {
        const std::optional<float> v = ParseFloat(word.text);
        out = v.value_or(0.0f);
        return v.has_value();
    } else {
        const char* end = word.text.data() + word.text.size();
        const auto [stop, problem] = std::from_chars(word.text.data(), end, out);
        // Out-of-range values are errors, not wrapped: 4294967296 or -1 for the 32-bit unsigned
        // seed is refused. The second test refuses trailing characters.
        return problem == std::errc{} && stop == end;
    }
}

// The arguments of an event line after its frame and verb; empty when fine, else what is wrong.
std::string ReadEvent(const std::vector<Word>& w, RecordedEvent& e) {
    const std::string_view verb = w[1].text;
    // The caller must pass at least a frame and a verb; with fewer than two words this unsigned
    // subtraction would wrap.
    const std::size_t args = w.size() - 2;
    // Shared by the three pointer verbs, which differ only in the type they set. The count is
    // tested first, so w[2] and w[3] exist when they are read.
    const auto position = [&](Type type) -> std::string {
        e.type = type;
        if (args != 2 || !Number(w[2], e.position.x) || !Number(w[3], e.position.y)) {
            return "\"" + std::string(verb) + "\" takes the position: X Y (numbers)";
        }
        return {};
    };
    if (verb == "down") {
        return position(Type::PointerDown);
    }
    if (verb == "move") {
        return position(Type::PointerMove);
    }
    if (verb == "up") {
        return position(Type::PointerUp);
    }
    if (verb == "key") {
        // With a wrong argument count the key is empty, and the test below stops at !key before it
        // touches w[3].
        const std::optional<KeyCode> key = args == 2 ? KeyCodeFromName(w[2].text) : std::nullopt;
        if (!key || *key == KeyCode::None || (w[3].text != "down" && w[3].text != "up")) {
            return "\"key\" takes a key name and down or up (\"key F1 down\")";
        }
        e.key = *key;
        e.type = w[3].text == "down" ? Type::KeyDown : Type::KeyUp;
        return {};
    }
    if (verb == "text") {
        // Quotes are required, but an empty text "" is accepted, unlike an empty scene name.
        if (args != 1 || !w[2].quoted) {
            return "\"text\" takes one text in double quotes";
        }
        e.type = Type::Text;
        e.text = w[2].text;
        return {};
    }
    if (verb == "focus") {
        if (args != 1 || (w[2].text != "gained" && w[2].text != "lost")) {
            return "\"focus\" takes gained or lost";
        }
        e.type = w[2].text == "gained" ? Type::FocusGained : Type::FocusLost;
        return {};
    }
    if (verb == "resize") {
        e.type = Type::Resize;
        if (args != 2 || !Number(w[2], e.size.x) || !Number(w[3], e.size.y) || e.size.x < 1 || e.size.y < 1) {
            return "\"resize\" takes the window size in pixels: W H (whole numbers from 1)";
        }
        return {};
    }
    if (verb == "step") {
        e.type = Type::Step;
        // Both ends are allowed: 0 and 1 pass, 1.5 and -0.1 do not. The negated comparison would
        // also refuse a not-a-number.
        if (args != 1 || !Number(w[2], e.step) || !(e.step >= 0.0f) || e.step > 1.0f) {
            return "\"step\" takes the seconds of a frame, from 0 to 1";
        }
        return {};
    }
    if (verb == "scene") {
        if (args != 1 || w[2].text.empty()) {
            return "\"scene\" takes the name of a scene";
        }
        e.type = Type::Scene;
        e.text = w[2].text;
        return {};
    }
    if (verb == "reload") {
        e.type = Type::Reload;
        return args == 0 ? std::string() : std::string("\"reload\" takes nothing");
    }
    return "unknown event \"" + std::string(verb) +
           "\" (down, move, up, key, text, focus, resize, step, scene, reload)";
}

}  // namespace

// Prints the fields as they are, without checking them; ranges and event order are enforced only
// by Parse.
std::string Recording::Write() const {
    std::string out;
    out += "# A Rig Rumble run: rigrumble --replay FILE plays it again (docs/RECORDING.md).\n";
    out += std::string(kHeader) + "\n";
    out += "version " + Quoted(version) + "\n";
    out += "seed " + std::to_string(seed) + "\n";
    out += "content " + contentHash + "\n";
    out += "scene " + Quoted(scene) + "\n";
    out += "screen " + std::to_string(screen.x) + " " + std::to_string(screen.y) + "\n";
    for (const SaveValue& s : save) {
        out += "save " + Quoted(s.key) + " ";
        // The type word is what preserves the variant's alternative: the float 5 prints as "float
        // 5", and without the word it would come back as an int.
        if (const int* i = std::get_if<int>(&s.value)) {
            out += "int " + std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&s.value)) {
            out += "float " + FloatText(*f);
        } else {
            out += "text " + Quoted(std::get<std::string>(s.value));
        }
        out += "\n";
    }
    out += "events\n";
    for (const RecordedEvent& e : events) {
        out += std::to_string(e.frame) + " " + std::string(VerbOf(e.type));
        switch (e.type) {
            case Type::PointerDown:
            case Type::PointerMove:
            case Type::PointerUp:
                out += " " + FloatText(e.position.x) + " " + FloatText(e.position.y);
                break;
            case Type::KeyDown:
            case Type::KeyUp:
                out += " " + std::string(KeyCodeName(e.key)) + (e.type == Type::KeyDown ? " down" : " up");
                break;
            case Type::Text:
            case Type::Scene:
                out += " " + Quoted(e.text);
                break;
            case Type::FocusGained:
            case Type::FocusLost:
                out += e.type == Type::FocusGained ? " gained" : " lost";
                break;
            case Type::Resize:
                out += " " + std::to_string(e.size.x) + " " + std::to_string(e.size.y);
                break;
            case Type::Step:
                out += " " + FloatText(e.step);
                break;
            case Type::Reload:
                break;
        }
        out += "\n";
    }
    out += "end " + std::to_string(endFrame) + "\n";
    return out;
}

// Moves forward through Header, Fields, Events and Ended, and returns a recording only from Ended,
// so a text cut short is never accepted.
std::optional<Recording> Recording::Parse(std::string_view text, std::string& error) {
    Recording r;
    enum class Part { Header, Fields, Events, Ended } part = Part::Header;
    // Names of the header lines seen so far except "save"; used to refuse repeats and to find
    // missing fields when the events begin.
    std::set<std::string, std::less<>> given;
    int lineNumber = 0;
    // Remembered so that an event past the end frame can be blamed on its own line.
    int lastEventLine = 0;
    const auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNumber) + ": " + what;
        return std::nullopt;
    };
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find('\n', start);
        if (stop == std::string_view::npos) {
            stop = text.size();
        }
        const std::string_view line = text.substr(start, stop - start);
        // Without a final line break this becomes size + 1, which also ends the loop.
        start = stop + 1;
        ++lineNumber;
        std::vector<Word> w;
        std::string problem;
        if (!SplitWords(line, w, problem)) {
            return fail(problem);
        }
        if (w.empty() || (!w[0].quoted && w[0].text.starts_with("#"))) {
            continue;  // blank lines and comments
        }
        if (part == Part::Ended) {
            return fail("nothing may follow the \"end\" line");
        }
        if (part == Part::Header) {
            // A matching name with another format number gets its own message, before the general
            // mismatch below.
            if (w.size() == 2 && w[0].text == "rigrumble-recording" && w[1].text != "1") {
                return fail("a recording of format " + w[1].text + "; this game reads \"" +
                            std::string(kHeader) + "\"");
            }
            // The words are joined with one space, so extra spacing in the header line does not
            // matter.
            if (w.size() != 2 || w[0].text + " " + w[1].text != kHeader) {
                return fail("not a recording: the first line must be \"" + std::string(kHeader) + "\"");
            }
            part = Part::Fields;
            continue;
        }
        const std::string& name = w[0].text;
        if (part == Part::Fields) {
            const bool once = name != "save";
            // A name is noted before its values are checked, which is harmless because a malformed
            // line ends the parse. Only "save" may repeat, once per pair.
            if (once && !given.insert(name).second && name != "events") {
                return fail("\"" + name + "\" is given twice");
            }
            // The fields may come in any order. The seed and screen branches are empty because
            // Number stores the values while the condition is evaluated.
            if (name == "version" && w.size() == 2 && w[1].quoted) {
                r.version = w[1].text;
            } else if (name == "seed" && w.size() == 2 && Number(w[1], r.seed)) {
            } else if (name == "content" && w.size() == 2 && !w[1].quoted) {
                r.contentHash = w[1].text;
            } else if (name == "scene" && w.size() == 2 && !w[1].text.empty()) {
                r.scene = w[1].text;
            } else if (name == "screen" && w.size() == 3 && Number(w[1], r.screen.x) &&
                       Number(w[2], r.screen.y) && r.screen.x >= 1 && r.screen.y >= 1) {
            } else if (name == "save" && w.size() == 4 && w[1].quoted) {
                // The 0 only gives the variant a starting value; a branch below replaces it or the
                // parse fails.
                SaveValue s{w[1].text, 0};
                int i = 0;
                float f = 0.0f;
                if (w[2].text == "int" && Number(w[3], i)) {
                    s.value = i;
                } else if (w[2].text == "float" && Number(w[3], f)) {
                    s.value = f;
                } else if (w[2].text == "text" && w[3].quoted) {
                    s.value = w[3].text;
                } else {
                    return fail("\"save\" takes a key in quotes, then int N, float F or text \"...\"");
                }
                r.save.push_back(std::move(s));
            } else if (name == "events" && w.size() == 1) {
                for (const char* needed : {"version", "seed", "content", "scene", "screen"}) {
                    if (!given.contains(needed)) {
                        return fail("the events begin before the header's \"" + std::string(needed) +
                                    "\" line");
                    }
                }
                part = Part::Events;
            } else if (name == "version" || name == "seed" || name == "content" || name == "scene" ||
                       name == "screen" || name == "save") {
                return fail("\"" + name + "\" is malformed (see docs/RECORDING.md)");
            } else {
                return fail("unknown header line \"" + name +
                            "\" (version, seed, content, scene, screen, save, "
                            "events)");
            }
            continue;
        }
        if (name == "end") {
            int64_t end = 0;
            // The limit bounds the events too: their frames never decrease and the last may not
            // exceed the end, so none is above 2147483647.
            if (w.size() != 2 || !Number(w[1], end) || end < 0 || end > std::numeric_limits<int32_t>::max()) {
                return fail("\"end\" takes the frame the run ended at (a whole number)");
            }
            if (!r.events.empty() && r.events.back().frame > end) {
                // fail prints lineNumber, so it is switched to the event's line and the "end" line
                // goes into the message. An event at exactly the end frame is allowed.
                const int endLine = lineNumber;
                lineNumber = lastEventLine;
                return fail("the event at frame " + std::to_string(r.events.back().frame) +
                            " is past the end of the run (\"end " + std::to_string(end) + "\" on line " +
                            std::to_string(endLine) + ")");
            }
            r.endFrame = end;
            part = Part::Ended;
            continue;
        }
        RecordedEvent e;
        if (w.size() < 2 || !Number(w[0], e.frame) || e.frame < 0) {
            return fail("expected an event: FRAME WHAT ... (\"12 down 270 480\") or \"end N\"");
        }
        // Equal frames are fine and keep their order in the file: 12, 12, 15 passes, 12, 15, 14
        // fails.
        if (!r.events.empty() && e.frame < r.events.back().frame) {
            return fail("frame " + std::to_string(e.frame) + " comes after frame " +
                        std::to_string(r.events.back().frame) + ": events go in frame order");
        }
        if (problem = ReadEvent(w, e); !problem.empty()) {
            return fail(problem);
        }
        r.events.push_back(std::move(e));
        lastEventLine = lineNumber;
    }
    if (part != Part::Ended) {
        ++lineNumber;
        return fail(part == Part::Header ? "not a recording: the file is empty"
                                         : "the recording stops before its \"end N\" line");
    }
    return r;
}

}  // namespace platform
