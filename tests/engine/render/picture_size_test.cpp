// Pictures load their size without a video device; broken files are content errors.
#include "engine/render/picture_size.h"
#include "engine/render/render_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include "asset_dir.h"

using namespace fg;
using namespace fg::test;
using ::testing::HasSubstr;

namespace {

// Checks that the pixel size of SVG and PNG files is read from their text or header alone, first
// through the size readers and then through sprites loaded by the asset store and by scenes. The
// tests write small files into a temporary folder. The readers return an empty result and fill an
// error string on failure, and a scene load turns that into a ContentError.
std::string pngHeader(std::uint32_t w, std::uint32_t h) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    // The explicit length keeps the zero bytes, which would otherwise end the string at once. The
    // 0x0d announces 13 data bytes: four each for width and height, and the five appended last.
    s += std::string("\0\0\0\x0dIHDR", 8);
    // Both numbers go in with the highest byte first, so 96 becomes 0, 0, 0, 0x60.
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
    s += std::string("\x08\x06\0\0\0", 5);
    return s;
}

TEST(PictureSizeTest, SvgSizeFromWidthAndHeightOrTheViewBox) {
    TempDir dir;
    struct Case {
        const char* svg;
        glm::ivec2 size;
    };
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="64"/>)", {128, 64}},
        {R"(<svg width="40px" height="10.2px"/>)", {40, 11}},  // rounded up, as rasterised
        {R"(<svg viewBox="0 0 30 20"/>)", {30, 20}},
        {R"(<svg viewBox="5,5,30,20"/>)", {30, 20}},
        {R"(<svg width="100%" height="100%" viewBox="0 0 64 32"/>)", {64, 32}},  // % is not a size
    };
    for (const Case& c : cases) {
        dir.write("p.svg", c.svg);
        std::string error;
        const auto size = svgSize(dir.path() / "p.svg", error);
        // Stops here on failure, because the size is dereferenced below.
        ASSERT_TRUE(size) << c.svg << ": " << error;
        EXPECT_EQ(*size, c.size) << c.svg;
    }
}

TEST(PictureSizeTest, UnreadablePicturesSayWhy) {
    TempDir dir;
    struct Case {
        const char* file;
        std::string content;
        const char* reason;
    };
    // Each file has a different defect, so each reason is tied to one check. The text in d.png is
    // as long as the 29 bytes of pngHeader, so it fails by its signature and not by being short.
    const Case cases[] = {
        {"a.svg", R"(<svg width="10"/>)", "gives no size"},
        {"b.svg", R"(<html/>)", "no <svg> root"},
        {"c.svg", "not xml <", "not readable SVG"},
        {"d.png", "GIF89a and more bytes to read", "not a PNG"},
        {"e.png", pngHeader(0, 5), "unusable size"},
    };
    for (const Case& c : cases) {
        dir.write(c.file, c.content);
        std::string error;
        const auto path = dir.path() / c.file;
        const auto size = path.extension() == ".png" ? pngSize(path, error) : svgSize(path, error);
        EXPECT_FALSE(size) << c.file;
        EXPECT_THAT(error, HasSubstr(c.reason)) << c.file;
    }
    std::string error;
    // A file that can't be opened must give an empty result too, not an exception.
    EXPECT_FALSE(pngSize(dir.path() / "missing.png", error));
}

TEST(PictureSizeTest, SpritesLoadThroughTheAssetStoreAndSceneFields) {
    TempDir dir;
    dir.write("sprites/tile.png", pngHeader(96, 32));
    dir.write("sprites/broken.svg", "<svg/>");
    dir.write("scenes/one.json", R"({"scene": "One", "objects": [
        {"name": "Tile", "components": [{"type": "SpriteRenderer", "sprite": "sprites/tile.png"}]}]})");
    dir.write("scenes/two.json", R"({"scene": "Two", "objects": [
        {"name": "Bad", "components": [{"type": "SpriteRenderer", "sprite": "sprites/broken.svg"}]}]})");
    dir.write("scenes/build.json", R"({"scenes": [{"name": "One", "file": "scenes/one"}, {"name": "Two", "file": "scenes/two"}]})");
    RenderFixture f(dir.path());
    // The build list ties the scene names to their files, so it is read before a scene is asked
    // for by name.
    f.world().loadBuildList();
    f.world().loadSceneNow("One");
    auto* s = f.world().find("Tile")->getComponent<SpriteRenderer>();
    ASSERT_TRUE(s->sprite());
    EXPECT_EQ(s->sprite()->pixelSize(), glm::ivec2(96, 32));
    EXPECT_EQ(s->sprite()->worldSize(), glm::vec2(1.5f, 0.5f));  // 64 pixels per unit
    EXPECT_EQ(s->sprite()->file(), dir.path() / "sprites/tile.png");
    ASSERT_TRUE(f.world().assets().load<Sprite>("sprites/tile")) << "found without the extension too";

    try {
        f.world().loadSceneNow("Two");
        // FAIL returns from the test and throws nothing, so the handler below sees only what the
        // load threw.
        FAIL() << "a broken picture is a content error";
    } catch (const ContentError& e) {
        // The message must name both the file and the reason, or the author of a scene couldn't
        // tell which picture to mend.
        EXPECT_THAT(e.what(), HasSubstr("broken.svg"));
        EXPECT_THAT(e.what(), HasSubstr("gives no size"));
    }
}

TEST(PictureSizeTest, DemoPicturesHaveTheirDrawnSizes) {
    RenderFixture f(FG_ASSET_DIR);
    auto sun = f.world().assets().load<Sprite>("sprites/demo/sun.svg");
    ASSERT_TRUE(sun);
    EXPECT_EQ(sun->pixelSize(), glm::ivec2(160, 160));
    // 160 pixels at 64 per unit make 2.5 units.
    EXPECT_EQ(sun->worldSize(), glm::vec2(2.5f));
}

}  // namespace
