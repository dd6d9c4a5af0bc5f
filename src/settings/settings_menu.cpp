/*
 * Keeps the player's audio, language and window choices in settings_ and carries changes to the
 * save, the audio mix and the panel. The setters edit settings_ and then call changed(), which
 * does the rest; ChooseLanguage() instead stores and reloads the scene. onCreate() has to load the
 * settings before onStart() asks for the remembered window. Window state travels both ways:
 * requests go out through WindowState, and followWindow() copies back what the window did by
 * itself.
 */
#include "settings/settings_menu.h"

#include "localization/language_selector.h"
#include "localization/localization_host.h"
#include "localization/translate_or.h"
#include "platform/ads.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "platform/world.h"
#include "services/audio_manager.h"
#include "settings/first_time_hints.h"
#include "settings/leave_scene.h"
#include "settings/pause_menu.h"
#include "settings/window_sizes.h"
#include "state/game_prefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest tenth before clamping: 0.34 becomes 0.3, 0.96 becomes 1.0 and -0.1 becomes
// 0.
float stepped(float volume) {
    // Whole tenths, so ten presses down reach exactly 0.
    return std::clamp(std::round(volume * 10.0f) / 10.0f, 0.0f, 1.0f);
}

void write(fg::Text* label, const std::string& text) {
    if (label && label->text() != text) label->setText(text);
}

// The format comes from a translation at run time, so its placeholders can't be checked when
// compiling. One that fmt rejects is shown as it stands, without the value.
std::string formatted(const std::string& key, const char* fallback, const std::string& value) {
    const std::string format = TranslateOr(key, fallback);
    try {
        return fmt::format(fmt::runtime(format), value);
    } catch (const fmt::format_error&) {
        return format;
    }
}

}  // namespace

void SettingsMenu::onCreate() {
    // Decided once, here: with no store bound, settings_ keeps its defaults and later changes last
    // only as long as this component.
    stored_ = GamePrefs::BoundStore() != nullptr;
    if (stored_) settings_ = GameSettings::Load();
    // The audio manager, placed earlier in the scene, has just started the sea loop: the
    // stored levels reach it now, not a frame later, so a muted game never sounds.
    applyMix();
}

// applyMix() does nothing while there is no AudioManager instance, so the call is made again here
// for one that appeared after onCreate().
void SettingsMenu::onStart() {
    applyMix();
    // The remembered window, asked for once per scene (the same values change nothing).
    if (fg::WindowState* window = fg::WindowState::of(world())) {
        // A stored size larger than the screen (a hand-edited save, another display) is
        // brought within it, and stored so.
        if (settings_.windowSize) {
            const glm::ivec2 fitted = FitWindowSize(*settings_.windowSize, window->usableArea);
            if (fitted != *settings_.windowSize) {
                world().log().warning(fmt::format("Settings: the stored window size {0}x{1} does not fit the screen; using {2}x{3}",
                                                  settings_.windowSize->x, settings_.windowSize->y, fitted.x, fitted.y));
                settings_.windowSize = fitted;
                if (stored_) settings_.Store();
            }
        }
        // Each request is made only where the window differs. With no stored size the window keeps
        // the one it has.
        if (settings_.windowSize && *settings_.windowSize != window->size) window->requestedSize = settings_.windowSize;
        if (settings_.fullscreen != window->fullscreen) window->requestedFullscreen = settings_.fullscreen;
    }
    redraw();
}

bool SettingsMenu::isOpen() const { return panel && panel->activeSelf(); }

void SettingsMenu::Open() {
    if (!panel) return;
    // Opened in play, the settings hold the game like the pause panel does.
    PauseMenu* pause = gameObject().getComponent<PauseMenu>();
    // Runs before the panel is activated, since isOpen() would be true afterwards.
    // pausedForSettings_ marks a pause begun here; where canPause() refuses, the flag stays unset
    // and Close() leaves the pause state alone.
    if (!isOpen() && pause && pause->canPause()) {
        pause->Pause();
        pausedForSettings_ = true;
    }
    panel->setActive(true);
    redraw();
}

void SettingsMenu::Close() {
    if (panel) panel->setActive(false);
    if (!pausedForSettings_) return;
    pausedForSettings_ = false;
    if (PauseMenu* pause = gameObject().getComponent<PauseMenu>()) pause->Resume();
}

void SettingsMenu::Toggle() { isOpen() ? Close() : Open(); }

void SettingsMenu::onUpdate() {
    const fg::Input& input = world().input();
    const fg::AdService* ads = fg::AdService::find(world());
    const bool video = ads && ads->videoPending();
    // Both keys are ignored while an ad video is pending. F1 is tested first, so F1 and Escape in
    // one frame toggle once.
    if (input.pressed(fg::Key::F1) && !video) Toggle();
    else if (isOpen() && input.pressed(fg::Key::Escape) && !video) Close();
    followWindow();
}

void SettingsMenu::setMusic(float volume) {
    settings_.musicVolume = stepped(volume);
    changed();
}

void SettingsMenu::setEffects(float volume) {
    settings_.effectsVolume = stepped(volume);
    changed();
}

void SettingsMenu::ToggleMute() {
    settings_.muted = !settings_.muted;
    changed();
}

void SettingsMenu::ToggleFullscreen() {
    settings_.fullscreen = !settings_.fullscreen;
    if (fg::WindowState* window = fg::WindowState::of(world())) window->requestedFullscreen = settings_.fullscreen;
    changed();
}

glm::ivec2 SettingsMenu::windowSize() const { return settings_.windowSize.value_or(fg::WindowState::kDefaultSize); }

void SettingsMenu::NextWindowSize() {
    const fg::WindowState* state = fg::WindowState::of(world());
    const std::vector<glm::ivec2> sizes = OfferedWindowSizes(state ? state->usableArea : std::nullopt);
    const auto at = std::find(sizes.begin(), sizes.end(), windowSize());
    // A size not on the list, such as one dragged by hand, starts again at the first entry, as the
    // last entry does. OfferedWindowSizes() returns at least one size, so front() has something to
    // return.
    const glm::ivec2 next = at == sizes.end() || at + 1 == sizes.end() ? sizes.front() : *(at + 1);
    settings_.windowSize = next;
    if (fg::WindowState* window = fg::WindowState::of(world())) window->requestedSize = next;
    changed();
}

void SettingsMenu::ReplayHints() {
    if (stored_) ForgetHints();
    if (FirstTimeHints* hints = gameObject().getComponent<FirstTimeHints>()) hints->Forget();
    Close();
}

void SettingsMenu::ChooseLanguage(MLanguage language) {
    LanguageSelector* selector = LanguageSelector::Instance();
    // Read before settings_.language is overwritten: without a selector the stored value is the
    // only record here of the language in use.
    const MLanguage current = selector ? selector->language : settings_.language.value_or(MLanguage::CN);
    settings_.language = language;
    // Storing comes before the comparison, so choosing the language already in use is recorded
    // too, but reloads nothing.
    if (stored_) {
        settings_.Store();
        GamePrefs::Save();
    }
    if (language == current) return;
    if (LocalizationHost* host = world().system<LocalizationHost>()) host->setLanguage(language);
    if (selector) selector->language = language;
    world().log().message(fmt::format("Settings: language {0}, reloading {1}", language == MLanguage::EN ? "EN" : "CN",
                                      world().activeSceneName()));
    PutBackFishBeingScaled(world());
    world().loadScene(world().activeSceneName());
}

void SettingsMenu::followWindow() {
    fg::WindowState* window = fg::WindowState::of(world());
    // A pending request means the window hasn't caught up with settings_ yet; reading it now would
    // undo the player's choice.
    if (!window || window->requestedFullscreen || window->requestedSize) return;
    bool moved = false;
    if (window->fullscreen != settings_.fullscreen) {
        settings_.fullscreen = window->fullscreen;
        moved = true;
    }
    // A size the window has kept for half a second: a size just asked for may take a few
    // frames to arrive, and a drag passes through many sizes.
    if (window->size != seenSize_) {
        seenSize_ = window->size;
        seenFrames_ = 0;
    } else if (seenFrames_ < kSettledFrames) {
        // Counts unchanged frames and stops at kSettledFrames. A new size resets it to 0, and on
        // the 30th frame after that at the same size the test below can pass.
        ++seenFrames_;
    }
    // Fullscreen and minimised sizes are not taken as the windowed size. Once stored, windowSize()
    // equals the window's size, so a steady window causes no further writes.
    if (!window->fullscreen && !window->minimised && seenFrames_ == kSettledFrames && window->size != windowSize()) {
        settings_.windowSize = window->size;
        moved = true;
    }
    if (moved) changed();
}

void SettingsMenu::applyMix() const {
    if (AudioManager* audio = AudioManager::instance.get()) audio->SetMix(settings_.musicGain(), settings_.effectsGain());
}

void SettingsMenu::changed() {
    if (stored_) settings_.Store();
    applyMix();
    redraw();
}

void SettingsMenu::redraw() const {
    if (fg::Slider* s = musicSlider.get()) s->setValue(settings_.musicVolume);
    if (fg::Slider* s = effectsSlider.get()) s->setValue(settings_.effectsVolume);
    write(muteLabel.get(), settings_.muted ? TranslateOr("settings.mute.on", "静音：开") : TranslateOr("settings.mute.off", "静音：关"));
    write(fullscreenLabel.get(), settings_.fullscreen ? TranslateOr("settings.fullscreen.on", "全屏：开")
                                                      : TranslateOr("settings.fullscreen.off", "全屏：关"));
    const glm::ivec2 size = windowSize();
    write(windowSizeLabel.get(), formatted("settings.window", "窗口 {0}", fmt::format("{0}×{1}", size.x, size.y)));
}
