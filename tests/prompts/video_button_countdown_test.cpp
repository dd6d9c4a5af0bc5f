// The rewarded-video buttons: the wait as a clock, and a button that dims and counts down
// while the network has no video, then lights up again.
#include "prompts/video_button_countdown.h"

#include "engine/ads/desktop_ad_service.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

using namespace fg;
using namespace fg::test;

namespace {

TEST(VideoButtonCountdown, TheWaitReadsAsMinutesAndSecondsRoundedUp) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0:00"}, {-3.0f, "0:00"}, {0.2f, "0:01"}, {59.0f, "0:59"}, {60.0f, "1:00"}, {160.5f, "2:41"}, {180.0f, "3:00"},
        {3600.0f, "60:00"},
    };
    for (const auto& [seconds, clock] : cases) EXPECT_EQ(VideoButtonCountdown::Clock(seconds), clock) << seconds;
}

TEST(VideoButtonCountdown, TheButtonDimsAndCountsDownUntilTheNextVideo) {
    TestWorld tw;
    DesktopAdService::Settings settings;
    settings.videoCapSeconds = 120.0f;
    auto& ads = static_cast<DesktopAdService&>(tw->addSystem(std::make_unique<DesktopAdService>(*tw, settings)));
    GameObject* button = tw->createObject("Video Button");
    auto* image = button->addComponent<Image>();
    const glm::vec4 green{0.26f, 0.63f, 0.28f, 1.0f};
    image->setColor(green);
    auto* label = tw->createObject("Label", &button->transform())->addComponent<Text>();
    button->addComponent<VideoButtonCountdown>();
    tw.frames(1);
    EXPECT_EQ(label->text(), "看广告 +300");
    EXPECT_EQ(image->color(), green);

    ads.showRewardedVideo("WatchAddFunds", nullptr);
    tw.frames(301);  // the 5 s video and one frame more
    EXPECT_EQ(label->text(), "+300（2:00后）");
    EXPECT_LT(image->color().g, green.g) << "dimmed";
    EXPECT_EQ(image->color().a, green.a);
    tw.frames(60 * 41);
    EXPECT_EQ(label->text(), "+300（1:19后）");
    tw.frames(60 * 80);
    EXPECT_EQ(label->text(), "看广告 +300");
    EXPECT_EQ(image->color(), green) << "lit again";
}

}  // namespace
