// Labels are rendered once and redrawn from their texture while nothing that shapes
// them changes; the CJK font is found, and a missing one names the package.
#include "engine/sdl/font_locator.h"
#include "engine/sdl/sdl_draw_backend.h"
#include "engine/sdl/sdl_window.h"
#include "platform/ui.h"
#include "support/test_world.h"

#include <SDL.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace fg;
using namespace fg::test;
using ::testing::HasSubstr;

namespace {

// Sets an environment variable for the length of a scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(FontLocatorTest, FindsTheCjkFontThroughFontconfig) {
    ScopedEnv none("FG_FONT", "");
    std::string error;
    const auto font = findUiFont("", error);
    ASSERT_TRUE(font) << error;
    EXPECT_TRUE(std::filesystem::is_regular_file(*font));
}

TEST(FontLocatorTest, MissingFontsSayWhatToInstallOrSet) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(findUiFont((dir.path() / "none.ttf").string(), error));
    EXPECT_THAT(error, HasSubstr("--font"));
    {
        ScopedEnv env("FG_FONT", (dir.path() / "gone.ttc").string());
        EXPECT_FALSE(findUiFont("", error));
        EXPECT_THAT(error, HasSubstr("FG_FONT"));
        EXPECT_THAT(error, HasSubstr("gone.ttc"));
    }
    // A fontconfig that knows no fonts at all.
    dir.write("fonts.conf", R"(<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig><cachedir>)" +
                                (dir.path() / "cache").string() + "</cachedir></fontconfig>");
    ScopedEnv noFonts("FONTCONFIG_FILE", (dir.path() / "fonts.conf").string());
    ScopedEnv none("FG_FONT", "");
    EXPECT_FALSE(findUiFont("", error));
    EXPECT_THAT(error, HasSubstr("install the package fonts-wqy-microhei"));
}

struct TextCacheTest : ::testing::Test {
    TestWorld tw;
    std::unique_ptr<SdlOffscreen> target;
    std::unique_ptr<SdlDrawBackend> backend;
    Text* label = nullptr;
    DrawList list;

    void SetUp() override {
        std::string error;
        const auto font = findUiFont("", error);
        ASSERT_TRUE(font) << error;
        target = SdlOffscreen::open({320, 180}, error);
        ASSERT_TRUE(target) << error;
        backend = std::make_unique<SdlDrawBackend>(target->renderer(), *font, tw->log());
        ASSERT_TRUE(backend->ready(error)) << error;
        label = tw->createObject("Label")->addComponent<Text>();
        label->setText("钓鱼 <b>Fish</b>");
        list.viewport = Viewport::letterboxed({320, 180});
        list.addLabel({label, {{10, 10}, {300, 60}}, 24.0f, glm::vec4(1.0f)});
    }
    std::uint64_t drawTimes(int n) {
        for (int i = 0; i < n; ++i) backend->draw(list);
        return backend->text().renders();
    }
};

TEST_F(TextCacheTest, UnchangedLabelsAreNotRenderedAgain) {
    EXPECT_EQ(drawTimes(3), 1u);
    label->setColor({1, 0, 0, 0.5f});  // colour and fades are applied at draw time
    EXPECT_EQ(drawTimes(2), 1u);
    label->setText("钓鱼 <b>Fish</b>!");
    EXPECT_EQ(drawTimes(2), 2u);
    list.labels[0].pixelSize = 36.0f;  // a bigger window
    EXPECT_EQ(drawTimes(1), 3u);
    list.labels[0].box.max.x = 200.0f;  // a new wrapping width
    EXPECT_EQ(drawTimes(1), 4u);
    EXPECT_EQ(backend->text().cachedLabels(), 1u);
}

TEST_F(TextCacheTest, ManyColouredLabelsBakeTheirBaseColourIn) {
    label->setText("plain <color=#FF0000>red</color>");
    EXPECT_EQ(drawTimes(2), 1u);
    label->setColor({0, 1, 0, 1});  // the untagged words change colour: render again
    EXPECT_EQ(drawTimes(1), 2u);
    label->setColor({0, 1, 0, 0.3f});  // alpha alone does not
    EXPECT_EQ(drawTimes(1), 2u);
}

// The rightmost column of a long one-line label that is not the clear colour.
int rightmostInk(const std::string& text) {
    TestWorld tw;
    std::string error;
    const auto font = findUiFont("", error);
    auto target = SdlOffscreen::open({1280, 60}, error);
    if (!font || !target) return -1;
    SdlDrawBackend backend(target->renderer(), *font, tw->log());
    if (!backend.ready(error)) return -1;
    Text* label = tw->createObject("Caption")->addComponent<Text>();
    label->setText(text);
    label->setAlignment(TextAlignment::MiddleLeft);
    DrawList list;
    list.viewport = Viewport::letterboxed({1280, 60});
    list.clearColor = glm::vec4(0, 0, 0, 1);
    list.addLabel({label, {{0, 0}, {1280, 60}}, 26.0f, glm::vec4(1.0f)});
    backend.draw(list);
    std::vector<Uint32> pixels(1280 * 60);
    SDL_RenderReadPixels(target->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 1280 * 4);
    int right = -1;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 1280; ++x)
            if ((pixels[y * 1280 + x] & 0xffffff) > 0x404040) right = std::max(right, x);
    return right;
}

TEST(TextPictureTest, TheLastGlyphOfALongLineIsNotCutOff) {
    // Words measured one by one add up to less than the line drawn whole; the picture
    // must still hold the closing bracket.
    const int without = rightmostInk("Rewarded video: WatchAddFunds2 - 5 s (Esc closes");
    const int with = rightmostInk("Rewarded video: WatchAddFunds2 - 5 s (Esc closes)");
    ASSERT_GT(without, 0);
    EXPECT_GE(with, without + 4);
}

}  // namespace
