/*
 * Sums up each dive from the growth of the inventory's fish list, driven by three launcher events.
 * Firing notes the list's length and hides the panel, retracting counts what was added since and
 * shows the line, and going idle starts the countdown that onUpdate() runs down. This relies on
 * new fish being appended to the list during a dive.
 */
#include "fishing/dive_summary.h"

#include "fishing/hook_launcher.h"
#include "localization/localizor.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "state/player_inventory.h"

namespace {

using Handler = fg::Delegate<void()>;

std::string fill(std::string pattern, int first, int second) {
    for (const auto& [mark, value] : {std::pair{"{0}", first}, std::pair{"{1}", second}})
        if (const std::size_t at = pattern.find(mark); at != std::string::npos)
            pattern.replace(at, 3, std::to_string(value));
    return pattern;
}

// Null when there is no child; setShown() then does nothing and showing() is false.
fg::GameObject* panelOf(const fg::Component& c) {
    const auto& children = c.transform().children();
    return children.empty() ? nullptr : &children.front()->gameObject();
}

}  // namespace

// With the fallback pattern, 3 and 56 give "3 fish, worth 56"; a count of 0 or less takes the
// empty line.
std::string DiveSummary::lineFor(int fish, int worth) {
    if (fish <= 0) return Localizor::GetLoc("dive.summary.none", true).value_or("Nothing this time");
    return fill(Localizor::GetLoc("dive.summary", true).value_or("{0} fish, worth {1}"), fish, worth);
}

void DiveSummary::onStart() {
    label = gameObject().getComponentInChildren<fg::Text>(true);
    launcher = world().findObjectOfType<HookLauncher>();
    // With no launcher in the scene nothing is subscribed, and the panel stays hidden.
    if (HookLauncher* l = launcher.get()) {
        l->enterFiringStateEvent.add(Handler::bind<&DiveSummary::diveStarted>(this));
        l->enterRetractStateEvent.add(Handler::bind<&DiveSummary::diveEnded>(this));
        l->enterIdleStateEvent.add(Handler::bind<&DiveSummary::hookBack>(this));
    }
    setShown(false);
}

// Removes the same three bindings onStart() added, since they point at this object and must not be
// called after it is gone.
void DiveSummary::onDestroy() {
    if (HookLauncher* l = launcher.get()) {
        l->enterFiringStateEvent.remove(Handler::bind<&DiveSummary::diveStarted>(this));
        l->enterRetractStateEvent.remove(Handler::bind<&DiveSummary::diveEnded>(this));
        l->enterIdleStateEvent.remove(Handler::bind<&DiveSummary::hookBack>(this));
    }
}

void DiveSummary::diveStarted() {
    const PlayerInventory* inventory = PlayerInventory::Instance.get();
    fishBefore = inventory ? inventory->unscaledFish.size() : 0;
    // Cancels a countdown left from the previous dive, which could otherwise hide the next summary
    // early.
    hideIn = -1.0f;
    setShown(false);
}

// If the list had 5 fish at the start and now has 8, entries 5 to 7 are counted. Values of 8, 20
// and 28 give 3 fish worth 56.
void DiveSummary::diveEnded() {
    const PlayerInventory* inventory = PlayerInventory::Instance.get();
    int fish = 0, worth = 0;
    if (inventory)
        for (std::size_t i = fishBefore; i < inventory->unscaledFish.size(); ++i) {
            ++fish;
            // An empty record still counts as a fish but adds no worth.
            if (inventory->unscaledFish[i]) worth += inventory->unscaledFish[i]->value;
        }
    if (fg::Text* text = label.get()) text->setText(lineFor(fish, worth));
    hideIn = -1.0f;
    setShown(true);
}

void DiveSummary::hookBack() {
    // Going idle with the panel hidden starts no countdown.
    if (showing()) hideIn = holdSeconds;
}

void DiveSummary::onUpdate() {
    if (hideIn < 0.0f) return;
    hideIn -= world().time().deltaTime;
    // Once below 0 the early return above takes over, so the panel is hidden once per countdown.
    if (hideIn < 0.0f) setShown(false);
}

const fg::GameObject* DiveSummary::panel() const { return panelOf(*this); }

bool DiveSummary::showing() const {
    const fg::GameObject* panel = panelOf(*this);
    return panel && panel->activeSelf();
}

std::string DiveSummary::text() const {
    const fg::Text* t = label.get();
    return t ? t->text() : std::string();
}

void DiveSummary::setShown(bool shown) {
    if (fg::GameObject* panel = panelOf(*this)) panel->setActive(shown);
}
