#pragma once
// The window sizes the settings offer, and keeping a window within the screen: a size
// fits when the window with its frame lies inside the display's usable area (the screen
// less its panels). Where that area is not known (no display: headless runs) the largest
// offered size is the limit.
#include <glm/glm.hpp>

#include <optional>
#include <vector>

// The room a window's title bar and borders take beyond its inside.
inline constexpr glm::ivec2 kWindowFrameAllowance{16, 48};
// The smallest window the game opens.
inline constexpr glm::ivec2 kSmallestWindow{640, 360};

bool WindowSizeFits(glm::ivec2 size, std::optional<glm::ivec2> usableArea);
// The offered sizes that fit, smallest first; the smallest offered one when none does.
std::vector<glm::ivec2> OfferedWindowSizes(std::optional<glm::ivec2> usableArea);
// `size` when it fits; else the largest offered size that fits; else the largest 16:9
// window that fits (never below kSmallestWindow).
glm::ivec2 FitWindowSize(glm::ivec2 size, std::optional<glm::ivec2> usableArea);
