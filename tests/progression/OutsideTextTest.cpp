// Text from outside the game on its way to the log and the screen: the remote configuration's values
// are escaped and cut in its warnings; a player name keeps to one line of characters the fonts can
// draw, refused as typed and replaced when read from a save.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <functional>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/FSMManager.h"
#include "core/SaveManager.h"
#include "platform/render/NameGlyphs.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/scene/Node.h"
#include "platform/services/RemoteConfig.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "progression/LeagueManager.h"
#include "progression/PlayerManager.h"
#include "support/TestWorld.h"
#include "ui/PanelUI_Combat.h"
#include "ui/PreparationView.h"

namespace game {
namespace {

// The menu of the shipped Game scene, on a save prepared by `_Prepare`.
void StartMenu(test::TestWorld& _World, const std::function<void(platform::KeyValueStore&)>& _Prepare = {}) {
    // The tutorial flag is set before _Prepare runs, so a test can still overwrite it. Everything
    // in the store must be written before LoadScene, because the managers read the save as the
    // scene starts.
    _World.world().store().SetInt("TutoUseBlocks", 1);
    // Calling an empty std::function throws, so the default argument has to be tested first.
    if (_Prepare) {
        _Prepare(_World.world().store());
    }
    _World.world().remoteConfig().Tick();
    ASSERT_TRUE(_World.LoadScene("Game"));
    _World.Step();
    ASSERT_EQ(FSMManager::Instance(_World.world())->CurrentPhase(), GamePhase::PREPARATION);
}

// Collects the text of the log lines that contain _About, in the order they were logged, so a test
// can check both how many there are and what they say.
std::vector<std::string> Lines(const test::TestWorld& _World, const std::string& _About) {
    std::vector<std::string> lines;
    for (const auto& line : _World.logLines()) {
        if (line.text.find(_About) != std::string::npos) {
            lines.push_back(line.text);
        }
    }
    return lines;
}

TEST(OutsideTextTest, TheRemoteConfigurationsValueIsEscapedAndCutInItsWarning) {
    test::TestWorld tw;
    // An escape sequence, a line break that would start a false log line, and a million characters
    // of filling test escaping and cutting together.
    const std::string forged = "\x1b[31mred\n[error] forged line " + std::string(1000000, 'x');
    // dump() writes the control characters as JSON escapes, so the file is valid JSON and parsing
    // gives back the raw characters.
    std::ofstream(tw.dataDir() / "remote_config.json") << nlohmann::json{{"Leaderboard", forged}}.dump();
    StartMenu(tw);
    EXPECT_TRUE(LeagueManager::Instance(tw.world())->IsSystemEnabled());
    const std::vector<std::string> lines = Lines(tw, "must be an integer");
    ASSERT_EQ(lines.size(), 1u);
    // The cut counts characters before escaping: the text up to the filling has 29, so 11 of the x
    // fit in a limit of 40. The escaped form is a little longer, as each control character takes
    // four places.
    EXPECT_NE(lines[0].find("got \"\\x1b[31mred\\x0a[error] forged line " + std::string(11, 'x') + "...\""),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(lines[0].find('\n'), std::string::npos);
    EXPECT_LT(lines[0].size(), 200u);
}

TEST(OutsideTextTest, AStoredNameTheGameCannotShowIsReplacedWithOneWarning) {
    // A name that needs no change has the same text in stored and shown, and the checks below use
    // that to decide whether a warning is due.
    struct Case {
        const char* name;
        std::string stored;
        std::string shown;  // "" for a new made-up name
    };
    // Some literals are split in two because a hex escape takes in every hex digit that follows:
    // without the split, the A of "Ab" would become part of \xFE.
    const Case cases[] = {
        {"line breaks", "Ace\nKing\r\nRoad", "AceKingRoad"},
        {"emoji", "Rex\xF0\x9F\x9A\x80", "Rex"},
        {"ideographs only", "\xE4\xB8\xAD\xE6\x96\x87", ""},
        {"malformed UTF-8",
         "\xFF\xFE"
         "Ab\xC3",
         "Ab"},
        {"a bidirectional override",
         "\xE2\x80\xAE"
         "evil",
         "evil"},
        {"accents and Cyrillic stay", "Jos\xC3\xA9 \xD0\x96", "Jos\xC3\xA9 \xD0\x96"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case gives it its own save file and its own log, so the warnings
        // can be counted from zero.
        test::TestWorld tw;
        StartMenu(tw, [&c](platform::KeyValueStore& _Store) { _Store.SetString("PlayerPseudo", c.stored); });
        const std::string now = SaveManager::Instance(tw.world())->GetPlayerPseudo().value_or("?");
        if (c.shown.empty()) {
            // rfind with position 0 can match only at the start, so this checks the prefix of a
            // made-up name.
            EXPECT_EQ(now.rfind("Player_", 0), 0u) << now;
        } else {
            EXPECT_EQ(now, c.shown);
        }
        EXPECT_TRUE(platform::NameGlyphs::CanShowAll(now));
        EXPECT_EQ(PreparationView::Instance(tw.world())->GetCombatPanel()->GetPseudo(), now);
        // Reads through a second store opened on the file, which shows that the replacement was
        // written and not just held in memory.
        EXPECT_EQ(platform::KeyValueStore(tw.dataDir() / "save.db").GetString("PlayerPseudo", ""), now)
            << "replaced in the save";
        const bool bad = c.stored != c.shown;
        EXPECT_EQ(Lines(tw, "\"PlayerPseudo\" holds").size(), bad ? 1u : 0u);
        // Searches more widely than the count above: no line that mentions the key may carry a raw
        // line break from the stored name.
        for (const std::string& line : Lines(tw, "\"PlayerPseudo\"")) {
            EXPECT_EQ(line.find('\n'), std::string::npos);
        }
    }
}

TEST(OutsideTextTest, ATypedNameTheGameCannotShowIsRefusedByTheField) {
    test::TestWorld tw;
    StartMenu(tw, [](platform::KeyValueStore& _Store) { _Store.SetString("PlayerPseudo", "Rex"); });
    PanelUI_Combat* panel = PreparationView::Instance(tw.world())->GetCombatPanel();
    PlayerManager* player = PlayerManager::Instance(tw.world());
    // A typed name is refused whole, unlike a stored one, which keeps its good characters. The
    // result is therefore still "Rex" and not "Ace".
    player->OnPseudoEdited("Ace\xE4\xB8\xAD");
    EXPECT_EQ(SaveManager::Instance(tw.world())->GetPlayerPseudo(), "Rex");
    EXPECT_EQ(panel->GetPseudo(), "Rex");
    // The field floats why (RefusalShotTest draws it).
    // A name it can show is taken.
    player->OnPseudoEdited("Jos\xC3\xA9");
    EXPECT_EQ(SaveManager::Instance(tw.world())->GetPlayerPseudo(), "Jos\xC3\xA9");
}

// The table of characters a name may hold never claims one that either face lacks, and holds the
// characters a name is made of.
TEST(NameGlyphsTest, TheTableKeepsToTheFontsGlyphs) {
    for (const char32_t c : {U'A', U'z', U'0', U' ', U'_', U'\u00e9', U'\u0416', U'\u03a9'}) {
        EXPECT_TRUE(platform::NameGlyphs::CanShow(c)) << static_cast<unsigned>(c);
    }
    // Covers control characters, invisible and direction-changing ones, a lone combining accent,
    // special spaces and separators, an ideograph, an emoji, the replacement character and the
    // last code point.
    for (const char32_t c : {U'\n', U'\t', U'\u007f', U'\u200b', U'\u202e', U'\u2066', U'\u4e2d',
                             U'\U0001F680', U'\ufffd', U'\u0301', U'\u2028', U'\u00a0', U'\U0010FFFF'}) {
        EXPECT_FALSE(platform::NameGlyphs::CanShow(c)) << static_cast<unsigned>(c);
    }
    const char* faces[] = {platform::SdlRenderer::kRegularFont, platform::SdlRenderer::kBoldFont};
    // The fonts are looked for before TTF_Init, so skipping leaves nothing to release. The checks
    // above need no font and have already run.
    for (const char* face : faces) {
        if (!std::filesystem::exists(face)) {
            GTEST_SKIP() << face << " is not installed";
        }
    }
    ASSERT_EQ(TTF_Init(), 0);
    for (const char* face : faces) {
        TTF_Font* font = TTF_OpenFont(face, 12);
        ASSERT_NE(font, nullptr) << face;
        int shown = 0;
        // Walks the first two Unicode planes, up to U+1FFFF, and asks the font only about
        // characters the table claims. A glyph the font has but the table leaves out is no error.
        for (char32_t c = 0; c < 0x20000; ++c) {
            if (platform::NameGlyphs::CanShow(c)) {
                ++shown;
                EXPECT_NE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)), 0)
                    << face << " U+" << std::hex << static_cast<unsigned>(c);
            }
        }
        // An empty table would pass the loop without a single check, so a minimum size is required
        // for each face.
        EXPECT_GT(shown, 5000);
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

}  // namespace
}  // namespace game
