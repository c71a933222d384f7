/*
 * Checks that a recorded run survives the trip to text and back, and that text breaking the format
 * is refused with an exact message. The first test injects events into an Input watched by an
 * InputRecorder, advances Time to move the frame stamp, puts the events into a Recording with
 * header and save values, then writes and parses it. The second feeds the parser damaged texts,
 * many of them built on a header first shown to parse. Format and wording are pinned here, so
 * changing either means changing these tests.
 */
#include "platform/input/Recording.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/scene/Time.h"

namespace {

using platform::Recording;
using Type = platform::RecordedEvent::Type;

// Every kind of event the Input receives, stamped with the frame it arrived in, and the save's three
// kinds of value, come back from the text exactly as they went in: awkward texts and positions included.
// Moves in a row within one frame are kept as their last.
TEST(RecordingTest, EveryEventAndSaveValueComesBackFromItsText) {
    platform::Input input;
    platform::Time time;
    // Created before anything is injected, so that it sees the first event. Steps, scenes and
    // reloads do not pass through the Input and are noted by hand.
    platform::InputRecorder recorder(input, time);
    recorder.NoteStep(1.0f / 60.0f);
    input.InjectWindowSize({540, 960});
    input.InjectPointerDown({0.1f, 959.99f});
    time.Advance(1.0f / 60.0f);
    input.InjectPointerMove({5.0f, 5.0f});  // the next move of the frame replaces it
    input.InjectPointerMove({123.456f, 1e-3f});
    input.InjectPointerUp({-2.5f, 7.0f});
    input.InjectKey(platform::KeyCode::F1, true);
    input.InjectKey(platform::KeyCode::F1, false);
    // Events are stored one to a line, so a raw line break or quote in the text would spoil the
    // parse unless it is escaped.
    input.InjectText("\"quoted\" back\\slash, tab\t, line\n, été, \x01");
    time.Advance(1.0f / 60.0f);
    input.InjectFocus(false);
    input.InjectFocus(true);
    input.InjectWindowSize({800, 600});
    input.InjectWindowSize({800, 600});  // no change, no line
    recorder.NoteStep(1.0f / 60.0f);     // the same step, no line
    recorder.NoteStep(0.0171f);
    recorder.NoteScene("Game");
    recorder.NoteReload();

    Recording r;
    r.version = "0.1.0 \"dev\"";
    // The largest 32-bit unsigned value, which would not fit a signed int of that size.
    r.seed = 4294967295u;
    r.contentHash = "0123456789abcdef";
    r.scene = "Boot";
    r.screen = {540, 960};
    r.save = {{"Name", std::string("Zoë \"Z\"")}, {"XP", -12}, {"Volume", 0.3f}};
    r.events = recorder.events();
    r.endFrame = 9;
    // Three events in frame 0 (step, resize, down), five in frame 1 (the kept move, up, two keys,
    // text) and six in frame 2 (two focus, resize, step, scene, reload).
    ASSERT_EQ(r.events.size(), 14u);
    EXPECT_EQ(r.events[2].frame, 0);
    EXPECT_EQ(r.events[3].frame, 1);
    EXPECT_EQ(r.events[3].position, (platform::Vec2{123.456f, 1e-3f}));
    EXPECT_EQ(r.events.back().frame, 2);

    std::string error;
    const std::optional<Recording> back = Recording::Parse(r.Write(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->version, r.version);
    EXPECT_EQ(back->seed, r.seed);
    EXPECT_EQ(back->contentHash, r.contentHash);
    EXPECT_EQ(back->scene, r.scene);
    EXPECT_EQ(back->screen, r.screen);
    EXPECT_EQ(back->save, r.save);
    // Floats are compared exactly, so the text must carry enough digits to give back the same
    // value.
    EXPECT_EQ(back->events, r.events);
    EXPECT_EQ(back->endFrame, r.endFrame);
    // What a person reads.
    const std::string text = r.Write();
    // The line breaks on both sides make this match a whole line, not part of one.
    EXPECT_NE(text.find("\n0 down 0.1 959.99\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n1 key F1 down\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n2 focus lost\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n2 scene \"Game\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("save \"Volume\" float 0.3\n"), std::string::npos) << text;
}

// A hand-edited recording that is not right is refused with one line naming the line and what is wrong.
TEST(RecordingTest, AMalformedRecordingNamesItsLine) {
    const std::string head =
        "# a comment\n"
        "rigrumble-recording 1\n"
        "version \"0.1.0\"\n"
        "seed 7\n"
        "content 0123456789abcdef\n"
        "scene \"Boot\"\n"
        "screen 540 960\n";
    // Must parse, or the cases below could fail because of the header and not their own mistake.
    const std::string good =
        head + "save \"XP\" int 3\nevents\n0 step 0.016666668\n2 down 10 20\n3 up 10 20\nend 5\n";
    std::string error;
    ASSERT_TRUE(Recording::Parse(good, error)) << error;

    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"", "line 1: not a recording: the file is empty"},
        {"seed 7\n", "line 1: not a recording: the first line must be \"rigrumble-recording 1\""},
        {"rigrumble-recording 2\n",
         "line 1: a recording of format 2; this game reads \"rigrumble-recording 1\""},
        {head + "events\n2 down 10\nend 5\n", "line 9: \"down\" takes the position: X Y (numbers)"},
        {head + "events\n2 dwn 10 20\nend 5\n",
         "line 9: unknown event \"dwn\" (down, move, up, key, text, focus, resize, step, scene, reload)"},
        {head + "events\n2 key F13 down\nend 5\n",
         "line 9: \"key\" takes a key name and down or up (\"key F1 down\")"},
        {head + "events\n2 text \"open\nend 5\n", "line 9: a text in quotes has no closing \""},
        {head + "events\n3 up 1 2\n2 down 1 2\nend 5\n",
         "line 10: frame 2 comes after frame 3: events go in frame order"},
        {head + "events\n2 down 1 2\n9 up 1 2\nend 5\n",
         "line 10: the event at frame 9 is past the end of the run (\"end 5\" on line 11)"},
        {head + "events\n2 down 1 2\n", "line 10: the recording stops before its \"end N\" line"},
        {head + "events\nend 5\n0 down 1 2\n", "line 10: nothing may follow the \"end\" line"},
        {head + "save \"XP\" int many\nevents\nend 5\n",
         "line 8: \"save\" takes a key in quotes, then int N, float F or text \"...\""},
        {"rigrumble-recording 1\nversion \"0.1.0\"\nevents\nend 1\n",
         "line 3: the events begin before the header's \"seed\" line"},
        {head + "seed 8\nevents\nend 1\n", "line 8: \"seed\" is given twice"},
        {head + "events\nx down 1 2\nend 5\n",
         "line 9: expected an event: FRAME WHAT ... (\"12 down 270 480\") or \"end N\""},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left from the one before cannot pass.
        std::string why;
        EXPECT_FALSE(Recording::Parse(c.text, why)) << c.text;
        EXPECT_EQ(why, c.error) << c.text;
    }
}

}  // namespace
