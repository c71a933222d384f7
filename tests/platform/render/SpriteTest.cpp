/*
 * Builds sprites from bytes in memory and checks the pixel size read from an SVG or PNG header,
 * the size limits, and the settings a JSON sidecar adds. FromBytes and Load answer a refusal with
 * null and a message, while ApplyMeta works on a sprite that already exists and answers false. The
 * messages are compared whole, so rewording one in the loader means changing it here as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/Sprite.h"

using platform::Sprite;
using platform::Vec2Int;

namespace {

// The root argument must be an opening svg tag left unclosed, since the helper adds the rect and
// the closing tag. The XML declaration in front means the header reader has to find the root tag
// past other markup.
std::unique_ptr<Sprite> Svg(const std::string& root, std::string& error) {
    return Sprite::FromBytes("test.svg", Sprite::Format::Svg,
                             "<?xml version='1.0'?>\n" + root + "<rect width='1' height='1'/></svg>", error);
}

TEST(SpriteTest, NaturalSizeComesFromTheFileHeader) {
    std::string error;
    // A bare number and one with a px suffix both count as pixels.
    EXPECT_EQ(Svg("<svg xmlns='http://www.w3.org/2000/svg' width='64' height='32px'>", error)->pixelSize(),
              (Vec2Int{64, 32}));
    EXPECT_EQ(Svg("<svg viewBox='0 0 120 80'>", error)->pixelSize(), (Vec2Int{120, 80}));
    // A percentage gives no size in pixels, so the view box decides, here with commas between its
    // numbers.
    EXPECT_EQ(Svg("<svg width=\"100%\" height=\"100%\" viewBox=\"0,0,10,20\">", error)->pixelSize(),
              (Vec2Int{10, 20}));
    // The attribute name ends in "width" but is not the width, so a plain text search for that
    // word would wrongly find a size.
    EXPECT_EQ(Svg("<svg stroke-width='3'>", error), nullptr);
    EXPECT_EQ(error, "test.svg: not an SVG with a width and height or a view box");
    // Sizes that are no whole number of pixels are refused rather than loaded as an empty picture.
    for (const char* root : {"<svg width='nan' height='nan'>", "<svg width='inf' height='10'>",
                             "<svg width='0.2' height='0.2'>"}) {
        SCOPED_TRACE(root);
        error.clear();
        EXPECT_EQ(Svg(root, error), nullptr);
        EXPECT_EQ(error, "test.svg: not an SVG with a width and height or a view box");
    }
    // One unusable dimension sends the reader to the view box, although the height of 8 is fine by
    // itself.
    EXPECT_EQ(Svg("<svg width='nan' height='8' viewBox='0 0 4 8'>", error)->pixelSize(), (Vec2Int{4, 8}));

    // A PNG's IHDR: 3 x 2.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                                 'R',  0,   0,   0,   3,    0,    0,    0,    2, 8, 6, 0,  0,   0};
    // The 29 bytes stop before any checksum or image data, so the size has to come from the header
    // alone. The explicit length keeps the zero bytes, at which a plain C string would end.
    auto sprite = Sprite::FromBytes("x.png", Sprite::Format::Png,
                                    std::string(reinterpret_cast<const char*>(png), sizeof png), error);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->pixelSize(), (Vec2Int{3, 2}));
    // The text is 24 characters long, as many bytes as a PNG needs up to the end of its height, so
    // it is not refused merely for being too short.
    EXPECT_EQ(Sprite::FromBytes("y.png", Sprite::Format::Png, "not a png at all, really", error), nullptr);
}

// Writes both dimensions with the highest byte first, as PNG stores them: 70000 is 0x00011170 and
// becomes 0, 1, 0x11, 0x70.
std::string Png(std::uint32_t width, std::uint32_t height) {
    std::string png = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (const std::uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            png += static_cast<char>((v >> shift) & 0xff);
        }
    }
    // The braces build a string of five chars, zeros included, where a string literal would stop
    // at its first zero.
    return png + std::string{8, 6, 0, 0, 0};
}

// Rasterising a picture costs its drawn size: one declared past the bound would stall every frame it
// is drawn, so it is a content error with its own line.
TEST(SpriteTest, PicturesPastTheSizeBoundAreRefused) {
    // The bound is inclusive and holds for each side alone, so 2048 loads while 3x70000 does not.
    // Sizes such as 1e30 are reported as 1000000000, a number that still fits an int. 0x80000000
    // is one more than PNG allows for a side, so that header is not taken for a PNG at all.
    const struct {
        Sprite::Format format;
        std::string bytes;
        const char* error;  // "" when it loads
    } cases[] = {
        {Sprite::Format::Svg, "<svg width='16000' height='16000'>",
         "x: 16000x16000 pixels, more than the 2048x2048 a sprite may be"},
        {Sprite::Format::Svg, "<svg width='1e30' height='1e30'>",
         "x: 1000000000x1000000000 pixels, more than the 2048x2048 a sprite may be"},
        {Sprite::Format::Svg, "<svg viewBox='0 0 1e30 5'>",
         "x: 1000000000x5 pixels, more than the 2048x2048 a sprite may be"},
        {Sprite::Format::Svg, "<svg width='2048' height='2048'>", ""},
        {Sprite::Format::Png, Png(3, 70000), "x: 3x70000 pixels, more than the 2048x2048 a sprite may be"},
        {Sprite::Format::Png, Png(0x80000000u, 2), "x: not a PNG image"},
        {Sprite::Format::Png, Png(2048, 16), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 40));
        std::string error;
        // The closing tag is added to the PNG cases too, where it only trails the header bytes.
        const auto sprite = Sprite::FromBytes("x", c.format, c.bytes + "</svg>", error);
        EXPECT_EQ(sprite == nullptr, *c.error != '\0');
        EXPECT_EQ(error, c.error);
    }
}

TEST(SpriteTest, SidecarSetsPivotPixelsPerUnitAndBorder) {
    std::string error;
    auto sprite = Svg("<svg width='200' height='100'>", error);
    ASSERT_TRUE(
        sprite->ApplyMeta(R"({"pivot": [0.5, 0], "pixelsPerUnit": 50, "border": [10, 12, 10, 12]})", error));
    EXPECT_EQ(sprite->pivot(), (platform::Vec2{0.5f, 0.0f}));
    // 200x100 pixels at 50 pixels a unit make 4x2 units. The border reads left, bottom, right,
    // top, so its bottom is the second number, 12.
    EXPECT_EQ(sprite->size(), (platform::Vec2{4.0f, 2.0f}));
    EXPECT_FLOAT_EQ(sprite->border().bottom, 12.0f);

    // 1e300 is a valid JSON number but too large for a float, so the pivot check refuses it, while
    // 1e999 overflows a double as well and fails in the JSON parser, which reports the position.
    // 1e-40 is positive and therefore falls to the size limit instead of the sign check.
    const struct {
        const char* json;
        const char* error;
    } bad[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"pivot": [1]})", "pivot: expected [x, y]"},
        {R"({"pixelsPerUnit": 0})", "pixelsPerUnit: expected a positive number"},
        {R"({"border": [1, 2, -3, 4]})", "border: expected [left, bottom, right, top], none negative"},
        {R"({"pivit": [0, 0]})", "unknown key \"pivit\" (pivot, pixelsPerUnit, border)"},
        // 200 pixels at 1 pixel a unit would be drawn 200 units across.
        {R"({"pixelsPerUnit": 1})",
         "pixelsPerUnit: at 1 the sprite is more than the 100 units across a sprite "
         "may be drawn"},
        {R"({"pixelsPerUnit": 1e-40})",
         "pixelsPerUnit: at 1e-40 the sprite is more than the 100 units across "
         "a sprite may be drawn"},
        {R"({"pivot": [1e300, 0]})", "pivot: expected [x, y]"},
        {R"({"pivot": [1e999, 0]})", "line 1, column 12: number overflow parsing '1e999'"},
        {R"({"pivot": [0, 0],})",
         "line 1, column 18: syntax error while parsing object key - unexpected '}'; "
         "expected string literal"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.json);
        EXPECT_FALSE(sprite->ApplyMeta(c.json, error));
        EXPECT_EQ(error, c.error);
    }

    // Loading names the sidecar in its message.
    const auto dir = std::filesystem::temp_directory_path() / "rr_sprite_test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "a.svg") << "<svg width='8' height='8'></svg>";
    // The sidecar's path is the picture's whole name plus ".meta". The picture itself is fine, so
    // the null result shows that a bad sidecar fails the load.
    std::ofstream(dir / "a.svg.meta") << R"({"pivot": "middle"})";
    EXPECT_EQ(Sprite::Load((dir / "a.svg").string(), error), nullptr);
    EXPECT_EQ(error, (dir / "a.svg").string() + ".meta: pivot: expected [x, y]");
    // No a.gif was written, yet the message is about the extension and not about a missing file.
    EXPECT_EQ(Sprite::Load((dir / "a.gif").string(), error), nullptr);
    EXPECT_EQ(error, (dir / "a.gif").string() + ": a sprite is an .svg or .png file");
    std::filesystem::remove_all(dir);
}

}  // namespace
