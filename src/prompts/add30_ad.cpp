#include "prompts/add30_ad.h"

#include "platform/ads.h"
#include "platform/world.h"

void Add30AD::onUpdate() {
    addAD += world().time().deltaTime;
    if (addAD > showTime) {
        // Restarted before the request, so a world without an ad service reports it once
        // per interval rather than every frame.
        addAD = 0.0f;
        fg::AdService::of(world()).showPlacement("Show30s", false);
    }
}
