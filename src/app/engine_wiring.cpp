#include "app/engine_wiring.h"

#include "platform/world.h"

namespace fg::app {

void registerEngineTypes(ContentRegistry& /*registry*/) {}

void addEngineSystems(World& /*world*/, const Options& /*options*/, RunMode /*mode*/) {}

}  // namespace fg::app
