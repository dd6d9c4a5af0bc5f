/*
 * Shows the fish catalogue as a grid of cards, with caught kinds in full and the others as dark
 * silhouettes with a hint on how to catch them. Opening builds the cards if there are none yet and
 * then refreshes their contents; closing only hides the window, so the cards are reused. Card i
 * stands for fishItems[i], which ties buildCards, LayOut and redraw to one catalogue order.
 */
#include "collection/collection_screen.h"

#include "collection/fish_collection.h"
#include "fishing/hook_launcher.h"
#include "localization/translate_or.h"
#include "platform/ads.h"
#include "settings/settings_menu.h"
#include "platform/world.h"
#include "state/player_stats.h"
#include "state/save_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace {

// One row per depth band, up to four cards a row.
constexpr int kColumns = 4;
constexpr glm::vec2 kCardSize{292.0f, 148.0f};
constexpr glm::vec2 kCardGap{10.0f, 8.0f};
constexpr glm::vec4 kCaughtCard{0.957f, 0.914f, 0.847f, 1.0f};    // sand #F4E9D8
constexpr glm::vec4 kUncaughtCard{0.173f, 0.227f, 0.290f, 1.0f};  // slate #2C3A4A
constexpr glm::vec4 kInk{0.106f, 0.149f, 0.2f, 1.0f};             // #1B2633
constexpr glm::vec4 kSilhouette{0.05f, 0.07f, 0.1f, 0.9f};
constexpr glm::vec4 kQuestion{0.957f, 0.914f, 0.847f, 1.0f};

// Fills {0} with a and {1} with b; a format that uses only {0} is fine, since fmt ignores spare
// arguments. The format comes from a translation and is checked only at run time: one asking for
// {2} throws, and the bare values are shown instead, joined by a space.
std::string formatted(const std::string& key, const std::string& fallback, const std::string& a,
                      const std::string& b = {}) {
    const std::string format = TranslateOr(key, fallback);
    try {
        return fmt::format(fmt::runtime(format), a, b);
    } catch (const fmt::format_error&) {
        return a + " " + b;
    }
}

// Both anchors are the same point, so the rectangle keeps the given size and hangs from that point
// of its parent.
fg::UIRect* placeRect(fg::GameObject& object, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    auto* rect = object.addComponent<fg::UIRect>();
    rect->setAnchors(anchor, anchor);
    rect->setPivot(pivot);
    rect->setAnchoredPosition(position);
    rect->setSizeDelta(size);
    return rect;
}

// Anchor and pivot are both the upper left corner, so x runs right and going down is negative:
// {100, -40} starts 100 in from the card's left edge and 40 below its top.
fg::Text* addLabel(fg::World& world, fg::GameObject& card, const char* name, glm::vec2 position, glm::vec2 size,
                   int fontSize, bool bold) {
    fg::GameObject* object = world.createObject(name, &card.transform());
    placeRect(*object, {0.0f, 1.0f}, {0.0f, 1.0f}, position, size);
    auto* text = object->addComponent<fg::Text>();
    text->setFontSize(fontSize);
    text->setBold(bold);
    text->setColor(kInk);
    text->setRaycastTarget(false);
    text->setAlignment(fg::TextAlignment::UpperLeft);
    return text;
}

}  // namespace

void CollectionScreen::Open() {
    // During a dive the steering keys would move the hook behind the screen.
    if (const HookLauncher* launcher = world().findObjectOfType<HookLauncher>()) {
        const HookLauncher::HookLauncherState state = launcher->launcherState();
        if (state == HookLauncher::HookLauncherState::Firing || state == HookLauncher::HookLauncherState::Retracting)
            return;
    }
    if (fg::GameObject* w = window.get()) w->setActive(true);
    // Also empty when an earlier opening found no catalogue or grid, so the build is tried again
    // each time until it succeeds.
    if (cards_.empty()) buildCards();
    // Refreshed on each opening, after the cards exist, so catches and new gear since the last one
    // show up.
    redraw();
}

void CollectionScreen::Close() {
    if (fg::GameObject* w = window.get()) w->setActive(false);
}

bool CollectionScreen::isOpen() const {
    const fg::GameObject* w = window.get();
    // Asks for the whole hierarchy, so a window switched on under a hidden parent does not count
    // as open.
    return w && w->activeInHierarchy();
}

void CollectionScreen::onStart() {
    settings_ = world().findObjectOfType<SettingsMenu>(true);
    if (!window) world().log().error("CollectionScreen on '" + gameObject().name() + "' has no window to show");
}

bool CollectionScreen::coveredByAnother() const {
    const SettingsMenu* settings = settings_.get();
    const fg::AdService* ads = fg::AdService::find(world());
    return (settings && settings->isOpen()) || (ads && ads->videoPending());
}

void CollectionScreen::onUpdate() {
    const bool covered = coveredByAnother();
    // An Escape that closes the settings may already have done so when this runs in the same
    // frame. Checking the last frame as well keeps that one key press from closing the collection
    // too.
    if (isOpen() && world().input().pressed(fg::Key::Escape) && !covered && !coveredLastFrame_) Close();
    coveredLastFrame_ = covered;
}

void CollectionScreen::buildCards() {
    const SaveManager* catalogue = SaveManager::instance.get();
    fg::GameObject* parent = grid.get();
    if (!catalogue || !parent) {
        world().log().warning("CollectionScreen: no fish catalogue (SaveManager) or no grid; the screen stays empty");
        return;
    }
    fg::World& w = world();
    const int count = static_cast<int>(catalogue->fishItems.size());
    const std::vector<GridPlace> places = LayOut(catalogue->fishItems, kColumns);
    int rows = 0;
    for (const GridPlace& p : places) rows = std::max(rows, p.row + 1);
    // A step is 302 by 156. Three cards in a row land at x -302, 0 and 302; with five rows the
    // first sits at y 312 and the last at -312, as y grows upward.
    const glm::vec2 step = kCardSize + kCardGap;
    for (int i = 0; i < count; ++i) {
        const GridPlace& place = places[static_cast<std::size_t>(i)];
        // Cards centred in their row and the rows in the grid.
        const glm::vec2 center{(static_cast<float>(place.column) - static_cast<float>(place.inRow - 1) * 0.5f) * step.x,
                               (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(place.row)) * step.y};
        fg::GameObject* card = w.createObject("Card " + std::to_string(i), &parent->transform());
        placeRect(*card, {0.5f, 0.5f}, {0.5f, 0.5f}, center, kCardSize);
        Card c{};
        c.background = card->addComponent<fg::Image>();
        c.background->setRaycastTarget(false);
        fg::GameObject* picture = w.createObject("Picture", &card->transform());
        placeRect(*picture, {0.0f, 1.0f}, {0.0f, 1.0f}, {8.0f, -8.0f}, {84.0f, 84.0f});
        c.picture = picture->addComponent<fg::Image>();
        c.picture->setPreserveAspect(true);
        c.picture->setRaycastTarget(false);
        c.name = addLabel(w, *card, "Name", {100.0f, -6.0f}, {186.0f, 32.0f}, 24, true);
        c.stats = addLabel(w, *card, "Stats", {100.0f, -40.0f}, {186.0f, 52.0f}, 17, false);
        c.stats->setWrap(true);
        c.hint = addLabel(w, *card, "Hint", {8.0f, -96.0f}, {276.0f, 48.0f}, 15, false);
        c.hint->setWrap(true);
        cards_.push_back(c);
    }
}

// Works in two passes, because the length of a row is known only once the row is complete: the
// first gives each kind its row and column, the second fills in inRow. The order of the kinds is
// kept, so a band whose kinds are not adjacent gets several separate rows. With 4 columns, five
// kinds of one band followed by one of another give rows of 4, 1 and 1.
std::vector<CollectionScreen::GridPlace> CollectionScreen::LayOut(const std::vector<std::shared_ptr<FishItem>>& kinds,
                                                                  int columns) {
    std::vector<GridPlace> places(kinds.size());
    // A null kind counts as one without a band and still takes a place, so the result has one
    // entry for each catalogue index.
    const auto habitatOf = [&](std::size_t i) { return kinds[i] ? kinds[i]->habitat : std::string(); };
    // Starts before the first row, since index 0 opens row 0. The i == 0 test below must stay
    // first, as it keeps habitatOf(i - 1) from reading before the start.
    int row = -1;
    std::size_t rowStart = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // A new row where the band changes or the row is full.
        if (i == 0 || habitatOf(i) != habitatOf(i - 1) || static_cast<int>(i - rowStart) == columns) {
            ++row;
            rowStart = i;
        }
        places[i] = {row, static_cast<int>(i - rowStart), 0};
    }
    for (std::size_t i = 0; i < places.size();) {
        // The range from i up to end is one row. It holds at least place i itself, so the outer
        // loop moves on each time.
        std::size_t end = i;
        while (end < places.size() && places[end].row == places[i].row) ++end;
        for (std::size_t j = i; j < end; ++j) places[j].inRow = static_cast<int>(end - i);
        i = end;
    }
    return places;
}

std::string CollectionScreen::BandName(const std::string& habitat) {
    return habitat.empty() ? std::string() : TranslateOr("band." + habitat, habitat);
}

std::string CollectionScreen::WhereItLives(const FishItem& fish) {
    // The depth range goes in as one argument because formatted takes only two values: depths 20
    // and 45 read as "20–45".
    std::string text = formatted("collection.lives", "生活在{0}，水深 {1} 米", BandName(fish.habitat),
                                 std::to_string(fish.depthMin) + "–" + std::to_string(fish.depthMax));
    if (fish.rare) text += " · " + TranslateOr("collection.rare", "稀有");
    return text;
}

// Names only the first obstacle, the rod before the hook, so a fish that needs both asks for the
// rod. A line that just reaches depthMin is still too short: for a depthMin of 30, a line of 30
// asks for a longer rod and 31 passes. With no rod, or a line length of zero or less, the rod test
// is skipped.
std::string CollectionScreen::WhatItNeeds(const FishItem& fish, const RodItem* rod, const HookItem* hook) {
    const std::string band = BandName(fish.habitat);
    // The line must reach into the band; more than two strikes of the hook is out of reach
    // for a fish that flees after each one.
    if (rod && rod->lineLength > 0 && rod->lineLength <= fish.depthMin)
        return formatted("collection.needs.rod", "{0}，需要更长的鱼竿", band);
    // No hook counts as damage 1, and so does a hook whose damage is below 1.
    if (!fish.CatchableWith(hook ? std::max<std::int32_t>(1, hook->damage) : 1)) return formatted("collection.needs.hook", "{0}，需要更好的鱼钩", band);
    return formatted("collection.needs.none", "{0}，现在就能钓到", band);
}

void CollectionScreen::redraw() {
    const SaveManager* catalogue = SaveManager::instance.get();
    if (!catalogue) return;
    const std::size_t kinds = catalogue->fishItems.size();
    if (fg::Text* counter = counterText.get())
        counter->setText(formatted("collection.counter", "已收集 {0} / {1} 种鱼",
                                   std::to_string(FishCollection::KindsCaught(catalogue->fishItems)),
                                   std::to_string(kinds)));
    // Stops at the shorter of the two lists, so a catalogue that changed size after the cards were
    // built is not read past its end.
    for (std::size_t i = 0; i < cards_.size() && i < kinds; ++i) {
        const Card& c = cards_[i];
        const FishItem* fish = catalogue->fishItems[i].get();
        // A null fish gets a count of 0 and so takes the uncaught branch. The code after that
        // branch's continue relies on this and uses fish unchecked.
        const std::int32_t caught = fish ? FishCollection::Caught(fish->fishName) : 0;
        c.picture->setSprite(fish ? fish->sprite : nullptr);
        if (caught == 0) {
            c.background->setColor(kUncaughtCard);
            // The real sprite is set above; the nearly black tint is what keeps an uncaught fish
            // to its outline.
            c.picture->setColor(kSilhouette);
            c.name->setText("?");
            c.name->setColor(kQuestion);
            // What is missing and where it lives, in the light text of the dark card.
            const PlayerStats* stats = PlayerStats::Instance.get();
            c.stats->setText(fish ? WhatItNeeds(*fish, stats ? stats->currentRod.get() : nullptr,
                                                stats ? stats->currentHook.get() : nullptr)
                                  : std::string());
            c.stats->setColor(kQuestion);
            c.hint->setText(fish ? WhereItLives(*fish) : std::string());
            c.hint->setColor(kQuestion);
            continue;
        }
        // The colours are set again because the same card may have been drawn as uncaught before,
        // with light text that would be hard to read on the sand background.
        c.stats->setColor(kInk);
        c.hint->setColor(kInk);
        // Caught and best are looked up separately: a kind can have been caught with no best value
        // yet, and the second line of the stats then says so.
        const std::optional<std::int32_t> best = FishCollection::Best(fish->fishName);
        c.background->setColor(kCaughtCard);
        c.picture->setColor(glm::vec4(1.0f));
        c.name->setText(TranslateOr(fish->fishName, fish->fishName));
        c.name->setColor(kInk);
        std::string stats = formatted("collection.caught", "捕获 {0} 条", std::to_string(caught));
        stats += "\n" + (best ? formatted("collection.best", "最高价值 {0}", std::to_string(*best))
                              : TranslateOr("collection.best.none", "还没刮过鳞"));
        c.stats->setText(std::move(stats));
        // The fallback is empty, so a help text without a translation leaves the hint blank
        // instead of showing its key.
        c.hint->setText(fish->helpText.empty() ? std::string() : TranslateOr(fish->helpText, ""));
    }
}
