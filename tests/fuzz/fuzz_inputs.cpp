/*
 * Feeds raw bytes to the game's readers of stored lists, lenient JSON, the localization table,
 * content files and input scripts, then takes what was accepted a step further by writing it back,
 * running it as a scene or playing it. Each of these functions catches the exceptions with which
 * its reader may refuse input and returns quietly. Values that change on a round trip are reported
 * through finding(). The reading-time functions instead pass a bare read to checkReadingIsLinear
 * and catch nothing themselves. Only contentFile writes to disk and builds a world.
 */
#include "fuzz/fuzz_inputs.h"

#include "fuzz/fuzz_reading_budget.h"
#include "fuzz/fuzz_world.h"

#include "app/engine_wiring.h"
#include "app/game_types.h"
#include "app/input_script.h"
#include "engine/ads/desktop_ad_service.h"
#include "engine/audio_backend.h"
#include "engine/box2d/box2d_physics.h"
#include "engine/headless/memory_preference_store.h"
#include "engine/render/render_wiring.h"
#include "localization/localization_host.h"
#include "platform/camera_system.h"
#include "platform/codecs.h"
#include "platform/content.h"
#include "platform/input.h"
#include "platform/json_text.h"
#include "platform/tween.h"
#include "platform/world.h"
#include "platform/xml.h"
#include "state/game_prefs.h"
#include "state/json_convert.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fg::fuzz {

namespace {

// Compares the lists and not the bytes, so a stream laid out differently from the writer's own
// still passes if it holds the same names.
void listRoundTrip(Bytes stream) {
    std::optional<codec::StringList> list;
    try {
        list = codec::readStringList(stream);
    } catch (const codec::CodecError&) {
        return;
    }
    if (!list) return;
    const std::vector<std::uint8_t> written = codec::writeStringList(*list, 1);  // must not throw
    if (codec::readStringList(written) != list) finding("a list read back differs from the list written");
}

}  // namespace

// The same input is tried twice, as the raw stream and as Base64 text around one, so either form
// reaches the list reader.
void storedList(Bytes data) {
    listRoundTrip(data);
    try {
        const std::vector<std::uint8_t> bytes = codec::base64Decode(textOf(data));
        if (codec::base64Decode(codec::base64Encode(bytes)) != bytes) finding("Base64 does not round-trip");
        listRoundTrip(bytes);
    } catch (const codec::CodecError&) {
    }
}

void lenientJson(Bytes data) {
    const std::string text(textOf(data));
    try {
        if (auto object = JSONConvert::DeserializeObject(text)) (void)JSONConvert::SerializeObject(*object);
    } catch (const std::out_of_range&) {  // the reader's documented failure
    }
    // A try block of its own, so text refused as an object is still read as an array.
    try {
        if (auto array = JSONConvert::DeserializeArray(text)) (void)JSONConvert::SerializeArray(*array);
    } catch (const std::out_of_range&) {
    }
}

void xmlTable(Bytes data) {
    try {
        const XmlDocument doc = XmlDocument::parse(textOf(data));
        std::size_t total = 0;
        for (const XmlNode& node : doc.selectNodes("Localizing/Data")) {
            total += node.child("UniqueID").innerText().size();
            for (const char* language : {"CN", "EN"}) total += node.child(language).innerText().size();
        }
        for (const XmlNode& child : doc.documentElement().children()) total += child.name().size();
        total += doc.documentElement().innerText().size();
        // No parsed document's lengths add up to this, so the branch isn't taken; the comparison
        // just makes the total count for something.
        if (total == static_cast<std::size_t>(-1)) std::abort();  // keeps the reads
    } catch (const XmlError&) {
    }
}

void contentFile(Bytes data) {
    const std::filesystem::path& root = contentRoot();
    {
        // The inner scope closes the file, so its bytes are on disk before the load below.
        std::ofstream out(root / "fuzz" / "case.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    startAsNewProcess();
    MemoryPreferenceStore store;
    World world(gameTypes(), root, 1);
    // Declared after the store and the world it refers to, so it is destroyed before them.
    ScopedGamePrefs prefs(store, &world);
    addBox2DPhysics(world);
    addRenderSystems(world);
    addAudioSystem(world, false, "");
    world.addSystem(std::make_unique<Tweens>(world));
    world.addSystem(std::make_unique<CameraSystem>(world));
    world.addSystem(std::make_unique<DesktopAdService>(world));
    world.addSystem(std::make_unique<LocalizationHost>(world));
    app::bindGameServices(world);
    try {
        // As a record or template first, then as a scene of its own.
        (void)world.assets().load("fuzz/case");
        // The list's one entry is the case file, so index 0 loads it as a scene. Input refused by
        // the load above never gets this far.
        world.setBuildList({{"Fuzz", "fuzz/case"}});
        world.loadSceneNow(0);
        world.runFrame(1.0 / 60);
        world.runFrame(1.0 / 60);
    } catch (const ContentError&) {
    } catch (const Json::exception&) {
        throw;  // the reader's own failure must come as a ContentError naming the file
    } catch (const std::logic_error&) {  // a component told of content it cannot work with
    }
    // Reached after a refusal too, when the scene may be only partly loaded.
    world.shutdown();
}

void inputScript(Bytes data) {
    app::InputScript script;
    try {
        script = app::parseInputScript(std::string(textOf(data)), "fuzz.json");
    } catch (const std::runtime_error&) {
        return;
    }
    (void)script.totalFrames();
    app::ScriptPlayer player(script);
    Input input;
    // The cap bounds the work, since a short script can ask for a huge number of frames.
    for (int frame = 0; frame < 1000 && !player.finished(); ++frame) player.fill(input);
}

void lenientJsonReadingTime(Bytes data) {
    checkReadingIsLinear(data, [](const std::string& text) {
        (void)JSONConvert::DeserializeObject(text);
        (void)JSONConvert::DeserializeArray(text);
    });
}

// Times the text parser alone; no world is built and no file written.
void contentFileReadingTime(Bytes data) {
    checkReadingIsLinear(data, [](const std::string& text) { (void)parseJsonText(text); });
}

void inputScriptReadingTime(Bytes data) {
    checkReadingIsLinear(data, [](const std::string& text) { (void)app::parseInputScript(text, "fuzz.json"); });
}

}  // namespace fg::fuzz
