#include "app/state_dump.h"

#include "platform/world.h"

namespace fg::app {

Json dumpState(World& world, int frames, const CaptureSink& log) {
    Json dump = Json::object();
    dump["frames"] = frames;
    dump["scene"] = world.activeSceneName();
    Json lines = Json::array();
    for (const LogLine& line : log.lines) lines.push_back({{"level", logLevelName(line.level)}, {"text", line.text}});
    dump["log"] = std::move(lines);
    return dump;
}

}  // namespace fg::app
