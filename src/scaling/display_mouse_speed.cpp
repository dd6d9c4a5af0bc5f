/*
 * Samples the speed meter once per frame, updates the peak and threshold counts, then rewrites the
 * label. The meter is looked up once at start, and a missing one reads as speed 0.
 */
#include "scaling/display_mouse_speed.h"

#include "platform/world.h"
#include "scaling/mouse_speed.h"

#include <fmt/format.h>

void DisplayMouseSpeed::onStart() {
    mouseSpeedScript = world().findObjectOfType<MouseSpeed>();
    if (!speedText) world().log().error("DisplayMouseSpeed on '" + gameObject().name() + "': the speedText label is not assigned");
}

void DisplayMouseSpeed::onUpdate() {
    const MouseSpeed* meter = mouseSpeedScript.get();
    const float s = meter ? meter->mouseSpeed : 0.0f;
    if (s > highestSpeed) highestSpeed = s;
    // Tested from the top down, each branch also raising the lower counts. A speed of 1500 raises
    // the counts for 1400, 1200 and 800; exactly 2000 misses the top one.
    if (s > 2000.0f) {
        ++over2000Count, ++over1600Count, ++over1400Count, ++over1200Count, ++over800Count;
    } else if (s > 1600.0f) {
        ++over1600Count, ++over1400Count, ++over1200Count, ++over800Count;
    } else if (s > 1400.0f) {
        ++over1400Count, ++over1200Count, ++over800Count;
    } else if (s > 1200.0f) {
        ++over1200Count, ++over800Count;
    } else if (s > 800.0f) {
        ++over800Count;
    }
    fg::Text* label = speedText.get();
    // Without a label the counts above still advance.
    if (!label) return;
    label->setText(fmt::format("Highest Speed: {0:.2f} | Current Speed: {1:.2f}\n", highestSpeed, s) +
                   fmt::format("Over 800: {0} | Over 1200: {1} | Over 1400: {2} | ", over800Count, over1200Count,
                               over1400Count) +
                   fmt::format("Over 1600: {0} | Over 2000: {1}", over1600Count, over2000Count));
}
