/*
 * Polls the scaling manager every frame and turns its numbers into label text. onStart looks up
 * the manager and the inventory; onUpdate then compares each value with the copy behind its label
 * and formats text only on a difference. The copies of the counts start at -1, so a count of 0 is
 * still written on the first update.
 */
#include "scaling/display_stats.h"

#include "localization/language_selector.h"
#include "localization/localizor.h"
#include "platform/world.h"
#include "scaling/scaling_scene_manager.h"
#include "state/player_inventory.h"

#include <fmt/format.h>

namespace {

void setLabel(const fg::Ref<fg::Text>& label, std::string text) {
    if (fg::Text* t = label.get()) t->setText(std::move(text));
}

}  // namespace

void DisplayStats::onStart() {
    playerInventory = PlayerInventory::Instance.get();
    sceneManager = world().findObjectOfType<ScalingSceneManager>();
}

void DisplayStats::onUpdate() {
    const ScalingSceneManager* manager = sceneManager.get();
    if (!manager) return;
    const std::int32_t total = manager->GetTotalValue();
    const std::int32_t largest = manager->GetNumOfScales();
    if (total != shownTotal || largest != shownLargest) {
        setLabel(sceneScales, fmt::format("{0}/{1}", total, largest));
        shownTotal = total;
        shownLargest = largest;
    }
    const std::int32_t scales = manager->numOfScales;
    // ScalesLeft is 0 without a body, which would read as every scale taken, so that case shows 0
    // instead. With 14 scales and 9 left the label says 5/14.
    const std::int32_t taken = manager->instantiatedFish ? scales - manager->ScalesLeft() : 0;
    if (taken != shownTaken || scales != shownScales) {
        setLabel(scalesTaken, fmt::format("{0}/{1}", taken, scales));
        shownTaken = taken;
        shownScales = scales;
    }
    const std::optional<MLanguage> language = LanguageSelector::CurrentLanguage();
    if (manager->fish.get() != shownFish || language != shownLanguage) {
        setLabel(fishSpecificHelpText, Localizor::GetLoc(manager->GetHelpText(), true).value_or(""));
        setLabel(fishName, Localizor::GetLoc(manager->GetFishName(), true).value_or(""));
        // This pointer is only compared, never read through, since it does not keep the record
        // alive.
        shownFish = manager->fish.get();
        shownLanguage = language;
    }
    const PlayerInventory* inv = playerInventory.get();
    const std::int32_t waiting = inv ? static_cast<std::int32_t>(inv->unscaledFish.size()) : 0;
    if (waiting != shownWaiting) {
        setLabel(inventory, fmt::format("{0}", waiting));
        shownWaiting = waiting;
    }
}
