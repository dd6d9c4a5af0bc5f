/*
 * Keeps a label showing the depth of the hook it hangs under and the time left of the dive.
 * onStart() finds the label and the launcher once; onLateUpdate() then takes the depth from the
 * parent's position and the time from the current rod and the launcher. Both are reduced to whole
 * numbers and compared with those last shown, and reading() builds new text only on a difference.
 */
#include "fishing/dive_gauge.h"

#include "fishing/hook_launcher.h"
#include "fishing/hook_movement.h"
#include "localization/localizor.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "state/player_stats.h"

#include <algorithm>
#include <cmath>

namespace {

// Fills only "{0}"; a "{1}" in the pattern stays for reading() to replace.
std::string withNumber(const std::string& key, const char* fallback, int number) {
    std::string pattern = Localizor::GetLoc(key, true).value_or(fallback);
    if (const std::size_t at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, std::to_string(number));
    return pattern;
}

}  // namespace

// With the surface at -9 and one unit per metre, a hook at -21.4 reads 12. Above the surface it
// reads 0.
int DiveGauge::wholeMetres(float hookY) const {
    return static_cast<int>(std::lround(std::max(0.0f, (surfaceY - hookY) / unitsPerMetre)));
}

// With the fallback patterns, a hook at -21.4 with 7.2 seconds left and a reach of 40 gives "12 /
// 40 m" and, on the next line, "8 s". Seconds round up, so 0 appears only when no time is left.
std::string DiveGauge::reading(float hookY, float secondsLeft, int reachMetres) const {
    std::string text = withNumber("hud.depth", "{0} m", wholeMetres(hookY));
    if (reachMetres > 0) {
        text = withNumber("hud.depth_reach", "{0} / {1} m", wholeMetres(hookY));
        if (const std::size_t at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, std::to_string(reachMetres));
    }
    if (secondsLeft >= 0.0f) text += "\n" + withNumber("hud.time_left", "{0} s", wholeSeconds(secondsLeft));
    return text;
}

void DiveGauge::onStart() {
    label = gameObject().getComponentInChildren<fg::Text>();
    launcher = world().findObjectOfType<HookLauncher>();
}

void DiveGauge::onLateUpdate() {
    fg::Transform* hook = transform().parent();
    if (!hook) return;
    const glm::vec3 at = hook->position();
    fg::Text* text = label.get();
    if (!text) return;
    const HookMovement* movement = hook->gameObject().getComponent<HookMovement>();
    const HookLauncher* l = launcher.get();
    const PlayerStats* stats = PlayerStats::Instance.get();
    // Negative means no time to show. The remaining time below is held at 0 or more, so an overrun
    // dive is not mistaken for this case.
    float secondsLeft = -1.0f;
    if (l && stats && stats->currentRod && !(movement && movement->retracting()))
        secondsLeft = std::max(0.0f, static_cast<float>(stats->currentRod->maxDepthTime) - l->currentDepth);
    const int metres = wholeMetres(at.y);
    const int seconds = secondsLeft < 0.0f ? -1 : wholeSeconds(secondsLeft);
    // The stored values start at -1 and -2, which neither number can take, so the first pass
    // writes the label.
    if (metres == shownMetres && seconds == shownSeconds) return;
    shownMetres = metres;
    shownSeconds = seconds;
    // Without a HookMovement the reach is 0, and reading() falls back to the depth alone.
    const int reach = movement ? static_cast<int>(std::lround(movement->lineLength / unitsPerMetre)) : 0;
    text->setText(reading(at.y, secondsLeft, reach));
}
