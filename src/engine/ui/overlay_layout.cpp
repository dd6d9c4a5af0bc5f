/*
 * Finds room for an overlay: slots given in reference-resolution units are scaled to the viewport,
 * and the first that stays clear of the given rectangles is chosen by index.
 */
#include "platform/overlay_layout.h"

#include "engine/ui/ui_system.h"
#include "platform/world.h"

namespace fg {

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    // Strict comparisons, so rectangles that only share an edge do not overlap.
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

void collectKeepClear(World& world, std::vector<ScreenRect>& out, const GameObject* except, bool panels) {
    if (UiSystem* ui = world.system<UiSystem>()) ui->collectKeepClear(out, except, panels);
}

ScreenRect slotOnScreen(const Viewport& viewport, const ScreenRect& slot) {
    const glm::vec2 scale = viewport.area.size() / kUiReferenceResolution;
    return {viewport.area.min + slot.min * scale, viewport.area.min + slot.max * scale};
}

std::optional<std::size_t> firstClearSlot(const Viewport& viewport, std::span<const ScreenRect> slots,
                                          std::span<const ScreenRect> keepClear) {
    // Scaled by height alone, which keeps the margin equal on both axes.
    const float gap = kOverlayGap * viewport.area.size().y / kUiReferenceResolution.y;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        ScreenRect place = slotOnScreen(viewport, slots[i]);
        place.min -= glm::vec2(gap);
        place.max += glm::vec2(gap);
        bool clear = true;
        for (const ScreenRect& r : keepClear) clear = clear && !overlaps(place, r);
        if (clear) return i;
    }
    // Reached when each slot is blocked or there are none; the caller must handle having no place.
    return std::nullopt;
}

}  // namespace fg
