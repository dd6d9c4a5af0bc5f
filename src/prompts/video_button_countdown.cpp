/*
 * Turns the ad service's wait into a button label, a picture tint and a tip. Each path rounds
 * through wholeSeconds, so label, dimming and press agree on when a video counts as ready.
 * onLateUpdate polls the wait and touches the widgets only when the rounded value changes.
 */
#include "prompts/video_button_countdown.h"

#include "localization/translate_or.h"
#include "platform/ads.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "services/event_center.h"

#include <fmt/format.h>

#include <cmath>

namespace {

// A dimmed button keeps its hue at this share of its brightness.
constexpr float kDimmed = 0.45f;

// Rounds up, so 0.2 seconds left still counts as 1 and zero means the wait is over.
int wholeSeconds(float seconds) { return seconds > 0.0f ? static_cast<int>(std::ceil(seconds)) : 0; }

std::string withClock(const char* key, const char* fallback, float seconds) {
    const std::string format = TranslateOr(key, fallback);
    try {
        return fmt::format(fmt::runtime(format), VideoButtonCountdown::Clock(seconds));
    } catch (const fmt::format_error&) {
        return format;  // a translation with broken placeholders still says something
    }
}

float waitOf(fg::World& world) {
    // Without an ad service the wait is 0, so the button reads as ready.
    const fg::AdService* ads = fg::AdService::find(world);
    return ads ? ads->secondsUntilNextVideo() : 0.0f;
}

}  // namespace

std::string VideoButtonCountdown::Clock(float seconds) {
    const int whole = wholeSeconds(seconds);
    // Seconds are padded to two digits: 65 gives 1:05.
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

std::string VideoButtonCountdown::LabelFor(float seconds) {
    if (wholeSeconds(seconds) == 0) return TranslateOr("ad.video.ready", "看广告 +300");
    return withClock("ad.video.wait", "+300（{0}后）", seconds);
}

bool VideoButtonCountdown::TellIfUnavailable(fg::World& world) {
    const float wait = waitOf(world);
    if (wholeSeconds(wait) == 0) return false;
    EventCenter::Instance().TriggerEventListener<std::string>("提示文本",
                                                              withClock("ad.video.none", "暂时没有视频，{0}后再来", wait));
    return true;
}

void VideoButtonCountdown::onStart() {
    label = gameObject().getComponentInChildren<fg::Text>();
    picture = getComponent<fg::Image>();
    // Dimming scales from this colour, so repeated changes don't darken the picture further.
    if (const fg::Image* image = picture.get()) readyColor = image->color();
}

void VideoButtonCountdown::onLateUpdate() {
    const int seconds = wholeSeconds(waitOf(world()));
    // shownSeconds starts at -1, which no wait rounds to, so the first pass always writes.
    if (seconds == shownSeconds) return;
    shownSeconds = seconds;
    if (fg::Text* text = label.get()) text->setText(LabelFor(static_cast<float>(seconds)));
    if (fg::Image* image = picture.get())
        image->setColor(seconds == 0 ? readyColor
                                     : glm::vec4(glm::vec3(readyColor) * kDimmed, readyColor.a));
}
