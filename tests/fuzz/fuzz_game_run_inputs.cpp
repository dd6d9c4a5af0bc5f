// The inputs that reach the game as a whole: the values of a save, loaded as the game loads
// them at start, and an input script played on the game from its menu.
#include "fuzz/fuzz_inputs.h"

#include "fuzz/fuzz_world.h"

#include "app/game_session.h"
#include "app/input_script.h"
#include "app/options.h"
#include "app/preference_system.h"
#include "app/save_command.h"
#include "app/script_pump.h"
#include "app/state_dump.h"
#include "engine/sqlite/sqlite_preference_store.h"
#include "platform/float_chars.h"
#include "platform/world.h"
#include "state/game_prefs.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fg::fuzz {

namespace {

// A played script stops here: a dive, a scaling or a walk through the settings each fit.
constexpr int kMaxPlayedFrames = 900;

// The start every stored-values input plays: the menu, the deck, the walk to the scaling
// zone and, with fish stored, the scaling scene.
constexpr const char* kStartScript = R"([
  {"frames": 10},
  {"frames": 1, "click": "Main Menu/Panel/Start Button"},
  {"frames": 20},
  {"frames": 42, "hold": ["A"]},
  {"frames": 3},
  {"frames": 1, "press": ["E"]},
  {"frames": 20}
])";

struct StoredValue {
    enum class Kind { Int, Float, Text, List } kind;
    std::string key;
    std::string value;
};

// One value a line: "int KEY N", "float KEY X", "text KEY TEXT" (the rest of the line) or
// "list KEY NAME,NAME,..." (stored as the game stores a fish list). Other lines are skipped.
std::vector<StoredValue> storedValues(std::string_view text) {
    std::vector<StoredValue> values;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t kindEnd = line.find(' ');
        if (kindEnd == std::string_view::npos) continue;
        const std::size_t keyEnd = std::min(line.find(' ', kindEnd + 1), line.size());
        const std::string_view kind = line.substr(0, kindEnd);
        StoredValue v{StoredValue::Kind::Text, std::string(line.substr(kindEnd + 1, keyEnd - kindEnd - 1)),
                      std::string(line.substr(std::min(keyEnd + 1, line.size())))};
        if (kind == "int") v.kind = StoredValue::Kind::Int;
        else if (kind == "float") v.kind = StoredValue::Kind::Float;
        else if (kind == "list") v.kind = StoredValue::Kind::List;
        else if (kind != "text") continue;
        values.push_back(std::move(v));
    }
    return values;
}

codec::StringList namesOf(std::string_view text) {
    codec::StringList names;
    while (true) {
        const std::size_t comma = text.find(',');
        names.emplace_back(std::string(text.substr(0, comma)));
        if (comma == std::string_view::npos) return names;
        text.remove_prefix(comma + 1);
    }
}

// Writes the values into the save folder's store with the store's own writer, as an
// earlier run (or `fishgalley save set`) would have left them.
void writeSave(const std::filesystem::path& folder, const std::vector<StoredValue>& values) {
    SqlitePreferenceStore store(app::preferenceFile(folder.string()));
    ScopedGamePrefs prefs(store);
    for (const StoredValue& v : values) {
        switch (v.kind) {
            case StoredValue::Kind::Int: {
                std::int32_t n = 0;
                const auto [end, ec] = std::from_chars(v.value.data(), v.value.data() + v.value.size(), n);
                if (ec == std::errc() && end == v.value.data() + v.value.size()) store.setInt(v.key, n);
                break;
            }
            case StoredValue::Kind::Float:
                if (const std::optional<float> x = floatFromChars(v.value)) store.setFloat(v.key, *x);
                break;
            case StoredValue::Kind::Text: store.setString(v.key, v.value); break;
            case StoredValue::Kind::List:
                try {
                    GamePrefs::SetObj(v.key, namesOf(v.value));
                } catch (const codec::CodecError&) {  // names the format cannot hold
                }
                break;
        }
    }
    store.save();
}

// `fishgalley --headless --script ... --save-dir FOLDER`, in this process: the game starts
// on the save, plays the script for at most `maxFrames` frames, dumps its state and saves.
void playHeadless(const app::InputScript& script, const std::filesystem::path& folder, int maxFrames) {
    startAsNewProcess();
    app::Options options;
    options.headless = true;
    options.saveDir = folder.string();
    options.assetDir = contentRoot().string();
    app::GameSession session(options, app::RunMode::Headless);
    session.detachConsole();  // the dump's capture keeps every line
    World& world = session.world();
    std::string error;
    // The game's own content always loads; whatever the save holds must not stop that.
    if (!session.loadFirstScene(error)) finding("the first scene did not load: " + error);
    app::ScriptPlayer player(script);
    app::ScriptedInput scripted;
    world.setInputPump(app::scriptedInput(world, player, scripted));
    const int total = std::min(script.totalFrames(), maxFrames);
    int frames = 0;
    for (; frames < total && !world.quitRequested() && scripted.missingButton.empty(); ++frames) world.runFrame(options.dt);
    (void)app::dumpState(world, frames, session.capture()).dump(2, ' ', false, Json::error_handler_t::replace);  // as the runner
    world.shutdown();
    std::string problem;
    if (!app::commitPreferences(world, problem)) finding("progress could not be saved: " + problem);
}

}  // namespace

void storedValues(Bytes data) {
    const std::filesystem::path& folder = emptySaveFolder();
    writeSave(folder, storedValues(textOf(data)));
    static const app::InputScript start = app::parseInputScript(kStartScript, "start.json");
    playHeadless(start, folder, start.totalFrames());
    // What the player sees of the save afterwards; exit code 1 is an unreadable key named.
    std::ostringstream out, err;
    if (app::runSaveCommand({"--save-dir", folder.string(), "show"}, out, err) > 1)
        finding("save show refused its command line: " + err.str());
}

void playedScript(Bytes data) {
    app::InputScript script;
    try {
        script = app::parseInputScript(std::string(textOf(data)), "fuzz.json");
    } catch (const std::runtime_error&) {
        return;
    }
    // Two fish to scale and some money, as a player has after a first dive.
    const std::filesystem::path& folder = emptySaveFolder();
    writeSave(folder, {{StoredValue::Kind::List, "Player.unscaledFish", "Sardine,Mackerel"},
                       {StoredValue::Kind::Float, "Money", "25"}});
    playHeadless(script, folder, kMaxPlayedFrames);
}

}  // namespace fg::fuzz
