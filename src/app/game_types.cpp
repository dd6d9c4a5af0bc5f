#include "app/game_types.h"

#include "platform/content.h"

namespace fg::app {

void registerGameTypes(ContentRegistry& /*registry*/) {}

}  // namespace fg::app
