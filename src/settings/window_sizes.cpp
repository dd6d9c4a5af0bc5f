/*
 * Decides which window sizes fit the screen. limitOf() turns the usable area into a largest size,
 * and both the offered list and the fitting of a given size test against it through
 * WindowSizeFits().
 */
#include "settings/window_sizes.h"

#include "settings/game_settings.h"

#include <algorithm>

namespace {

glm::ivec2 limitOf(std::optional<glm::ivec2> usableArea) {
    return usableArea ? *usableArea - kWindowFrameAllowance : GameSettings::kWindowSizes.back();
}

}  // namespace

bool WindowSizeFits(glm::ivec2 size, std::optional<glm::ivec2> usableArea) {
    const glm::ivec2 limit = limitOf(usableArea);
    return size.x > 0 && size.y > 0 && size.x <= limit.x && size.y <= limit.y;
}

std::vector<glm::ivec2> OfferedWindowSizes(std::optional<glm::ivec2> usableArea) {
    std::vector<glm::ivec2> sizes;
    for (const glm::ivec2 size : GameSettings::kWindowSizes)
        if (WindowSizeFits(size, usableArea)) sizes.push_back(size);
    if (sizes.empty()) sizes.push_back(GameSettings::kWindowSizes.front());
    return sizes;
}

glm::ivec2 FitWindowSize(glm::ivec2 size, std::optional<glm::ivec2> usableArea) {
    if (WindowSizeFits(size, usableArea)) return size;
    for (auto it = GameSettings::kWindowSizes.rbegin(); it != GameSettings::kWindowSizes.rend(); ++it)
        if (WindowSizeFits(*it, usableArea)) return *it;
    const glm::ivec2 limit = limitOf(usableArea);
    // Integer division rounds down, which keeps both sides within the limit: 1000×500 gives width
    // 888 and height 499. The smallest window wins over the limit, so 600×400 ends as 640×360.
    const int width = std::min(limit.x, limit.y * 16 / 9);
    return glm::max(glm::ivec2(width, width * 9 / 16), kSmallestWindow);
}
