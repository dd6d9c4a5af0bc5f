/*
 * Builds one JSON object describing the world at the end of a run. The helpers write their
 * sections into the same top-level object, so their key names must not collide; tips, placements,
 * the overlay audit and the captured log follow. It reads live systems, which is why
 * WindowLoop::finish calls it before shutting the world down.
 */
#include "app/state_dump.h"

#include "app/animation_state_dump.h"
#include "app/boat_state_dump.h"
#include "app/collection_state_dump.h"
#include "app/customer_state_dump.h"
#include "app/fishing_state_dump.h"
#include "app/gamepad_state_dump.h"
#include "app/overlay_audit.h"
#include "app/player_state_dump.h"
#include "app/scaling_state_dump.h"
#include "app/screens_state_dump.h"
#include "app/settings_state_dump.h"
#include "platform/ads.h"
#include "platform/world.h"
#include "prompts/tip_history.h"

namespace fg::app {

Json dumpState(World& world, int frames, const CaptureSink& log) {
    Json dump = Json::object();
    dump["frames"] = frames;
    dump["scene"] = world.activeSceneName();
    addPlayerState(dump);
    addFishingState(world, dump);
    addBoatState(world, dump);
    addScalingState(world, dump);
    addCustomerState(world, dump);
    addScreensState(world, dump);
    addAnimationState(world, dump);
    addSettingsState(world, dump);
    addCollectionState(world, dump);
    addGamepadState(world, dump);
    Json tips = Json::array();
    if (const TipHistory* history = world.system<TipHistory>())
        for (const std::string& tip : history->shown()) tips.push_back(tip);
    dump["tips"] = std::move(tips);
    Json placements = Json::array();  // placements and rewarded videos, by name
    if (const AdService* ads = AdService::find(world))
        for (const AdRequest& request : ads->requests()) placements.push_back(request.name);
    dump["placements"] = std::move(placements);
    // Without the audit system this key is left out, unlike tips and placements, which stay as
    // empty arrays.
    if (const OverlayAudit* audit = world.system<OverlayAudit>()) dump["overlayAudit"] = audit->report();
    Json lines = Json::array();
    // The two name and value pairs make an object per line. Text goes in as it is; bytes that are
    // not UTF-8 are dealt with when the caller turns the dump into text.
    for (const LogLine& line : log.lines) lines.push_back({{"level", logLevelName(line.level)}, {"text", line.text}});
    dump["log"] = std::move(lines);
    return dump;
}

}  // namespace fg::app
