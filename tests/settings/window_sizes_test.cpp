// The window sizes the settings offer and the stored sizes brought within the screen.
#include "settings/window_sizes.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Sizes = std::vector<glm::ivec2>;

TEST(WindowSizesTest, OnlySizesThatFitTheScreenWithTheirFrameAreOffered) {
    struct Case {
        std::optional<glm::ivec2> usable;
        Sizes offered;
    };
    const std::vector<Case> cases = {
        {glm::ivec2(2560, 1400), {{1280, 720}, {1600, 900}, {1920, 1080}}},
        {glm::ivec2(1920, 1040), {{1280, 720}, {1600, 900}}},  // a 1080p screen less its panel
        {glm::ivec2(1366, 728), {{1280, 720}}},                 // 1366x768 less its panel: even 1280x720 and its frame do not fit
        {glm::ivec2(1280, 720), {{1280, 720}}},                 // nothing fits: the smallest is still offered
        {std::nullopt, {{1280, 720}, {1600, 900}, {1920, 1080}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.usable ? c.usable->x : 0);
        EXPECT_EQ(OfferedWindowSizes(c.usable), c.offered);
    }
}

TEST(WindowSizesTest, AStoredSizeLargerThanTheScreenIsBroughtWithinIt) {
    struct Case {
        glm::ivec2 stored;
        std::optional<glm::ivec2> usable;
        glm::ivec2 used;
    };
    const std::vector<Case> cases = {
        {{16384, 16384}, glm::ivec2(1920, 1040), {1600, 900}},  // the largest offered size that fits
        {{16384, 16384}, std::nullopt, {1920, 1080}},            // no display known: the largest offered
        {{1600, 900}, glm::ivec2(1920, 1040), {1600, 900}},      // a size that fits stays
        {{1000, 700}, glm::ivec2(1920, 1040), {1000, 700}},      // a dragged size that fits stays too
        {{1920, 1080}, glm::ivec2(1280, 720), {1194, 671}},      // no offered size fits: the largest 16:9 window
        {{1920, 1080}, glm::ivec2(600, 400), {640, 360}},        // never below the smallest window
        {{0, -5}, glm::ivec2(1920, 1040), {1600, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored.x << "x" << c.stored.y);
        EXPECT_EQ(FitWindowSize(c.stored, c.usable), c.used);
    }
}

}  // namespace
