/*
 * Looks up two renderers at start, refreshes their widths and the trail's life on each update, and
 * pins the line between startpoint and the hook. HookLauncher supplies the start through
 * enableRetractionLine.
 */
#include "fishing/hook_trail_manager.h"

#include "platform/world.h"
#include "state/player_stats.h"

void HookTrailManager::onStart() {
    trailRenderer = gameObject().getComponentInChildren<fg::TrailRenderer>();
    lineRenderer = gameObject().getComponentInChildren<fg::LineRenderer>();
    if (!hookPoint)
        world().log().error("HookTrailManager on '" + gameObject().name() +
                            "' has no hookPoint: the line ends at the hook's centre");
}

void HookTrailManager::onUpdate() {
    fg::LineRenderer* line = lineRenderer.get();
    if (line) {
        line->setStartWidth(width);
        line->setEndWidth(width);
        line->setEnabled(true);
    }
    if (fg::TrailRenderer* trail = trailRenderer.get()) {
        trail->setStartWidth(width);
        trail->setEndWidth(width);
        // Whole seconds added first, as the records store them, so the whole dive stays visible.
        const PlayerStats* stats = PlayerStats::Instance.get();
        // With bufferTime 3, a maxDepthTime of 20 gives a life of 23 seconds. Without stats or a
        // rod the renderer keeps the life it had.
        if (stats && stats->currentRod) trail->setTime(static_cast<float>(bufferTime + stats->currentRod->maxDepthTime));
    }
    if (line && line->enabled() && startpoint) {
        // Indices 0 and 1 are written below, so two points must exist; a larger count is left
        // alone.
        if (line->positionCount() < 2) line->setPositionCount(2);
        const fg::GameObject* end = hookPoint ? hookPoint.get() : &gameObject();
        line->setPosition(0, startpoint->transform().position());
        line->setPosition(1, end->transform().position());
    }
}

void HookTrailManager::enableRetractionLine(fg::Transform* newStartPoint) {
    if (fg::TrailRenderer* trail = trailRenderer.get()) trail->setEnabled(false);
    if (fg::LineRenderer* line = lineRenderer.get()) line->setEnabled(true);
    // A null start empties the handle, and onUpdate then stops moving the line's ends.
    startpoint = newStartPoint ? &newStartPoint->gameObject() : nullptr;
}
