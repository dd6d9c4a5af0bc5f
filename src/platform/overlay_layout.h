#pragma once
// Where overlays (first-time hints, ad cards) may go: never over a control, a label that
// is showing text, or the play. A place is one of a few fixed slots, given in reference
// pixels of the 1280x720 screen with the origin at the top left (the way a top-left
// anchored UIRect counts them); the first slot that overlaps nothing to keep clear wins.
#include "platform/render.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace fg {

class GameObject;
class World;

// Whether two rectangles share more than an edge.
bool overlaps(const ScreenRect& a, const ScreenRect& b);

// Appends, in screen pixels, every active button and touch button and every enabled label
// with text on the screen-space and world-space canvases; nothing on or under `except`
// (the overlay's own parts). With `panels`, also every picture that takes the pointer
// (a window, a panel), but for the dim backdrops that fill the screen.
void collectKeepClear(World& world, std::vector<ScreenRect>& out, const GameObject* except = nullptr,
                      bool panels = false);

// A slot (reference pixels, origin top left) on the screen of `viewport`.
ScreenRect slotOnScreen(const Viewport& viewport, const ScreenRect& slot);

// The index of the first slot that overlaps none of `keepClear` (screen pixels) with a gap
// of kOverlayGap reference pixels around it: a little air, and room for the camera's move
// in the late phase of the frame, after the overlays have been placed.
inline constexpr float kOverlayGap = 12.0f;
std::optional<std::size_t> firstClearSlot(const Viewport& viewport, std::span<const ScreenRect> slots,
                                          std::span<const ScreenRect> keepClear);

}  // namespace fg
