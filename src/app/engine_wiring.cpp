#include "app/engine_wiring.h"

#include "app/overlay_audit.h"
#include "app/preference_system.h"
#include "engine/audio_backend.h"
#include "engine/box2d/box2d_physics.h"
#include "engine/ads/desktop_ad_service.h"
#include "engine/render/render_wiring.h"
#include "localization/localization_host.h"
#include "localization/translate_or.h"
#include "platform/animator.h"
#include "platform/camera_system.h"
#include "platform/tween.h"
#include "platform/window.h"
#include "platform/world.h"
#include "prompts/tip_history.h"
#include "settings/game_settings.h"
#include "settings/stored_setting_kinds.h"
#include "state/game_prefs.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace fg::app {

void registerEngineTypes(ContentRegistry& registry) {
    registerRenderTypes(registry);
    registerUiTypes(registry);
    registerAudioTypes(registry);
    registerCameraTypes(registry);
    registerPhysicsTypes(registry);
    registerAnimatorTypes(registry);
}

void addEngineSystems(World& world, const Options& options, RunMode mode) {
    // The preference store: prefs.sqlite3 in the save folder, bound to GamePrefs and
    // committed at each frame's end and at exit. A save that cannot be opened ends the run.
    try {
        addPreferenceSystem(world, options.saveDir);
    } catch (const PreferenceStoreError& e) {
        std::fprintf(stderr, "fishgalley: %s\n", e.what());
        std::exit(1);
    }
    addBox2DPhysics(world);  // layer names from assets/settings/layers.json
    addRenderSystems(world);
    addAudioSystem(world, mode == RunMode::Window, options.audioOutFile);
    world.addSystem(std::make_unique<Tweens>(world));
    world.addSystem(std::make_unique<CameraSystem>(world));  // after the tweens: blends see tweened targets
    auto ads = std::make_unique<DesktopAdService>(world, DesktopAdService::Settings{
        .enabled = options.adsEnabled, .videoCapSeconds = static_cast<float>(options.videoCapSeconds)});
    ads->useCapStore(GamePrefs::BoundStore());  // the store opened above: a restart keeps the cap
    ads->setTranslator([](const std::string& key, const std::string& english) { return TranslateOr(key, english); });
    world.addSystem(std::move(ads));
    // The world the texts are looked up in, carrying the --lang choice to every language selector.
    // --lang wins for this run; else the language chosen in the settings, if any.
    std::optional<MLanguage> language = MLanguageFromName(options.language);
    if (!language) language = GameSettings::Load().language;
    // Once per run: settings of the wrong kind in the save fall back to their defaults.
    if (GamePrefs::BoundStore()) WarnAboutMistypedSettings(world.log());
    world.addSystem(std::make_unique<LocalizationHost>(world, language));
    world.addSystem(std::make_unique<WindowState>());
    // A scripted run dumps the same fields in a window (the browser's) as headless, so that
    // the two dumps compare whole.
    const bool scripted = !options.scriptFile.empty();
    if (mode == RunMode::Headless || scripted) world.addSystem(std::make_unique<TipHistory>());  // the dump's "tips"
    // The dump's "overlayAudit", for scripted runs only: benchmarks and bots skip its searches.
    if (scripted) world.addSystem(std::make_unique<OverlayAudit>(world));
}

}  // namespace fg::app
