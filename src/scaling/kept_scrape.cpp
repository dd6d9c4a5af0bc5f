#include "scaling/kept_scrape.h"

#include "platform/game_object.h"
#include "platform/world.h"

void KeptScrape::onUpdate() {
    // Not reloaded but left (the pause panel's menu): the fish starts afresh next time.
    if (world().activeSceneName() != keptIn) world().destroy(&gameObject());
}
