// A headless new player of the whole loop on the real content, to tune how soon money
// earned by playing buys the second hook. Over many seeds it starts a fresh game (fresh
// save, no videos), and plays: start, walk to the fishing zone and dive, walk to the
// scaling zone and scrape every fish caught with pointer drags, back to the boat, walk to
// the feeding zone and feed the meat, and as soon as the money suffices open the shop and
// buy the next hook (the Iron Hook first). It reports the game time until the goal hook
// is bought, walking, pauses and menus included.
//
//   build/tools/loop_bot --seeds 50                    a casual player, until the Iron Hook
//   build/tools/loop_bot --seeds 50 --player careful   aims at fish, scrapes slowly, pauses less
//   build/tools/loop_bot --seeds 50 --goal SteelHook   hook after hook, until the steel one
//   build/tools/loop_bot --seeds 50 --goal everything  the cheapest item it can afford, each time,
//                                                      until the whole shop and the whole collection
//
// Options: --first-seed N, --limit MINUTES (a seed still without the goal then counts as
// not done, default 30), --assets DIR (a copy of the assets folder, to try numbers while
// another run uses the tree's), --verbose (a line per dive, fish scraped, feeding and purchase).
// Not a test: the figures move whenever the content is tuned.
#include "app/engine_wiring.h"
#include "collection/fish_collection.h"
#include "boat/interations_handler.h"
#include "boat/main_menu.h"
#include "boat/player_movement.h"
#include "customers/customer_manager.h"
#include "customers/customer_movement.h"
#include "fishing/fish_health.h"
#include "fishing/hook_launcher.h"
#include "platform/render.h"
#include "platform/world.h"
#include "scaling/knife_movement.h"
#include "scaling/scale_health.h"
#include "scaling/scaling_scene_manager.h"
#include "shop/shop_manager.h"
#include "state/player_inventory.h"
#include "state/player_stats.h"
#include "state/save_manager.h"
#include "bot_session.h"
#include "loop_bot_outcome.h"

#include <fmt/core.h>


#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace loop_bot;

using fg::Key;
using State = HookLauncher::HookLauncherState;
using CustomerState = CustomerMovement::CustomerState;

constexpr double kDt = 1.0 / 60.0;
constexpr float kSurfaceY = -9.0f;  // where the dive gauge reads 0 m, a metre a unit down
constexpr float kInTheWay = 3.0f;  // a hunting careful player dodges other fish this close ahead (world units)
constexpr const char* kHubWorld = "Hub World";
constexpr const char* kScalingScene = "Scaling";

// How a kind of player plays. Speeds are pointer pixels per frame (60 frames a second);
// the butter knife cracks scales above 900 px/s, 15 px a frame.
struct Player {
    std::string name;
    bool aims = false;           // steers at fish it can see; else taps A and D at random
    double aimReaction = 0.3;    // seconds between two looks of an aiming player
    float aimSight = 7.0f;       // it sees fish this close to the hook (world units)
    float scrapeMin = 7.0f, scrapeMax = 12.0f;  // a row's drag speed
    double hastyShare = 0.0;     // rows dragged in a hurry, 16-22 px a frame
    double skipShare = 0.0;      // rows not dragged at all
    float rowJitter = 0.0f;      // drag line off the row, as a share of the row spacing (sd)
    double pauseMin = 0.3, pauseMax = 0.8;  // before each action: a press, a click, a drag
    double menuLook = 2.0;       // at the main menu, and reading the shop
};

Player casualPlayer() {
    Player p;
    p.name = "casual";
    p.scrapeMin = 7.0f, p.scrapeMax = 14.0f;
    p.hastyShare = 0.15, p.skipShare = 0.1, p.rowJitter = 0.35f;
    p.pauseMin = 0.5, p.pauseMax = 1.8;
    p.menuLook = 4.0;
    return p;
}

Player carefulPlayer() {
    Player p;
    p.name = "careful";
    p.aims = true;
    p.scrapeMin = 6.0f, p.scrapeMax = 9.0f;
    p.pauseMin = 0.3, p.pauseMax = 0.8;
    p.menuLook = 2.0;
    return p;
}

// The goal that buys everything: the whole shop and the whole collection.
constexpr const char* kEverything = "everything";

struct Config {
    int seeds = 50;
    int firstSeed = 1;
    double limitMinutes = 30.0;
    std::string goal = "IronHook";  // the hook whose purchase ends a seed's game, or kEverything
    bool everything() const { return goal == kEverything; }
    Player player = casualPlayer();
    bool verbose = false;
    std::string assetDir;  // empty: the build's assets
};

struct TimedOut {};  // the seed reached the limit without the hook

class LoopGame {
public:
    LoopGame(const Config& config, int seed)
        : config_(config), player_(config.player), session_(seed, config.assetDir), rng_(static_cast<unsigned>(seed) * 7919u + 29u) {}

    Outcome play() {
        try {
            run(player_.menuLook);
            clickAndSettle("Main Menu/Panel/Start Button");
            while (!goalReached()) {
                walkTo("Fishing Trigger", Key::D);
                dive();
                if (inventory().UnscaledHasFish()) {
                    walkTo("Scaling Trigger", Key::A);
                    scaleEverything();
                    walkTo("Feeding Trigger", Key::A);
                    feedEverything();
                }
                if (config_.everything()) buyWhatItCan();
                else if (canAffordNextHook()) buyNextHook();
            }
            outcome_.bought = true;
        } catch (const TimedOut&) {
        }
        if (const SaveManager* catalogue = SaveManager::instance.get())
            for (const auto& fish : catalogue->fishItems)
                if (fish && FishCollection::Caught(fish->fishName) == 0) outcome_.kindsMissing.push_back(fish->fishName);
        outcome_.seconds = frames_ * kDt;
        return outcome_;
    }

private:
    fg::World& world() { return session_.world(); }
    PlayerStats& stats() { return *PlayerStats::Instance.get(); }
    PlayerInventory& inventory() { return *PlayerInventory::Instance.get(); }

    void frame() {
        world().runFrame(kDt);
        if (++frames_ * kDt > config_.limitMinutes * 60.0) throw TimedOut{};
    }
    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) frame();
    }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    // A player's moment before doing something.
    void pause() { run(uniform(player_.pauseMin, player_.pauseMax)); }

    void press(Key key) {
        pause();
        input_.press.push_back(key);
        frame();
    }
    void clickAndSettle(const std::string& button) {
        pause();
        input_.click = button;
        frame();
        run(0.1);
    }
    template <class Done> void waitUntil(Done done, double seconds, const char* what) {
        for (int i = 0, n = static_cast<int>(seconds / kDt); i < n; ++i) {
            if (done()) return;
            frame();
        }
        if (!done()) throw std::runtime_error(std::string("the bot waited in vain for ") + what);
    }

    bool goalReached() {
        if (!config_.everything()) return ownsTargetHook();
        const double now = frames_ * kDt;
        const ShopManager* shop = ShopManager::Instance.get();
        if (outcome_.shopDoneAt < 0.0 && shop && shop->IsHookMaxUpgraded() && shop->IsRodMaxUpgraded() &&
            shop->IsKnifeMaxUpgraded())
            outcome_.shopDoneAt = now;
        const SaveManager* catalogue = SaveManager::instance.get();
        if (outcome_.collectionDoneAt < 0.0 && catalogue &&
            FishCollection::KindsCaught(catalogue->fishItems) == static_cast<int>(catalogue->fishItems.size()))
            outcome_.collectionDoneAt = now;
        return outcome_.shopDoneAt >= 0.0 && outcome_.collectionDoneAt >= 0.0;
    }

    // The cheapest next item the money buys, again and again: hook, rod and knife in that
    // order among equal prices.
    void buyWhatItCan() {
        const ShopManager* shop = ShopManager::Instance.get();
        if (!shop) throw std::runtime_error("no shop manager");
        for (;;) {
            const char* panel = nullptr;
            float cheapest = 0.0f;
            std::string item;
            const auto consider = [&](bool open, float cost, const char* name, std::string asset) {
                if (open && shop->IsFundsAvailable(cost) && (!panel || cost < cheapest)) panel = name, cheapest = cost, item = asset;
            };
            if (shop->IsHookUpgradeAvailable())
                consider(true, shop->GetCurrentHookUpgrade().cost, "Hook", shop->GetCurrentHookUpgrade().hook->name());
            if (shop->IsRodUpgradeAvailable())
                consider(true, shop->GetCurrentRodUpgrade().cost, "Rod", shop->GetCurrentRodUpgrade().rod->name());
            if (shop->IsKnifeUpgradeAvailable())
                consider(true, shop->GetCurrentKnifeUpgrade().cost, "Knife", shop->GetCurrentKnifeUpgrade().knife->name());
            if (!panel) return;
            clickAndSettle("In-Game Panel/Shop Button");
            run(player_.menuLook);
            clickAndSettle(std::string("Shop Menu/Window/") + panel + " Panel/Buy Button");
            clickAndSettle("Shop Menu/Window/Close Button");
            outcome_.purchases.emplace_back(item, frames_ * kDt);
            if (config_.verbose) fmt::print("  {:6.1f}s shop: {} bought, {} left\n", frames_ * kDt, item, stats().GetMoney());
        }
    }

    bool ownsTargetHook() {
        const PlayerStats* s = PlayerStats::Instance.get();
        return s && s->currentHook && s->currentHook->name() == config_.goal;
    }

    bool canAffordNextHook() {
        const ShopManager* shop = ShopManager::Instance.get();
        if (!shop) throw std::runtime_error("no shop manager");
        if (!shop->IsHookUpgradeAvailable()) throw std::runtime_error("every hook bought, but not the " + config_.goal);
        return shop->IsFundsAvailable(shop->GetCurrentHookUpgrade().cost);
    }

    std::string zone() {
        const PlayerMovement* p = world().findObjectOfType<PlayerMovement>();
        const InterationsHandler* zones = p ? p->interactions() : nullptr;
        return zones ? zones->lastInteraction : std::string();
    }

    void walkTo(const std::string& target, Key key) {
        if (zone() == target) return;
        pause();
        for (int i = 0; i < 60 * 20 && zone() != target; ++i) {
            input_.hold(key, true);
            frame();
        }
        input_.releaseAll();
        if (zone() != target) throw std::runtime_error("the bot never reached the " + target);
        run(0.15);  // a step into the zone
    }

    // ---- fishing ----

    void dive() {
        HookLauncher* launcher = world().findObjectOfType<HookLauncher>();
        if (!launcher) throw std::runtime_error("no launcher on the boat");
        waitUntil([&] { return launcher->launcherState() == State::Idle; }, 30.0, "an idle launcher");
        const std::size_t before = inventory().unscaledFish.size();
        press(Key::E);
        if (launcher->launcherState() != State::Firing) throw std::runtime_error("E at the fishing zone did not fire");
        const long start = frames_;
        steerTimer_ = 0.0;
        while (launcher->launcherState() == State::Firing) {
            if (const fg::GameObject* hook = launcher->hook()) steer(*hook);
            frame();
        }
        input_.releaseAll();
        waitUntil([&] { return launcher->launcherState() == State::Idle; }, 60.0, "the hook's return");
        outcome_.divingSeconds += (frames_ - start) * kDt;
        const int caught = static_cast<int>(inventory().unscaledFish.size() - before);
        outcome_.fishCaught += caught;
        ++outcome_.dives;
        noteFirstCatches();
        if (config_.verbose) fmt::print("  {:6.1f}s dive {}: {} fish\n", frames_ * kDt, outcome_.dives, caught);
    }

    void noteFirstCatches() {
        if (const SaveManager* catalogue = SaveManager::instance.get())
            for (const auto& fish : catalogue->fishItems)
                if (fish && FishCollection::Caught(fish->fishName) > 0)
                    outcome_.firstCaught.try_emplace(fish->fishName, frames_ * kDt);
    }

    void steer(const fg::GameObject& hook) {
        input_.releaseAll();
        if (player_.aims) steerAtFishInSight(hook);
        else steerCasually();
    }

    // As catch_bot's naive player: A and D tapped in turn for a moment, then the hook runs.
    void steerCasually() {
        steerTimer_ -= kDt;
        if (steerTimer_ <= 0.0) {
            steering_ = !steering_;
            if (steering_) nextKeyIsD_ = chance(0.5) ? !nextKeyIsD_ : nextKeyIsD_;
            steerTimer_ = steering_ ? uniform(0.1, 0.6) : uniform(0.2, 1.2);
            if (steering_) currentKey_ = nextKeyIsD_ ? Key::D : Key::A;
        }
        if (steering_) input_.hold(currentKey_, true);
    }

    // The shallowest depth (metres) where a rare kind lives that is missing from the
    // collection and that the gear on now can catch, or none: a careful player goes down
    // there for it, as the collection tells where it lives (the common kinds come by
    // themselves).
    std::optional<float> missingKindsDepth() const {
        const SaveManager* catalogue = SaveManager::instance.get();
        const PlayerStats* s = PlayerStats::Instance.get();
        if (!catalogue || !s || !s->currentHook || !s->currentRod) return std::nullopt;
        std::optional<float> shallowest;
        for (const auto& fish : catalogue->fishItems)
            if (fish && fish->rare && FishCollection::Caught(fish->fishName) == 0 && catchable(*fish))
                shallowest = std::min(shallowest.value_or(1e9f), static_cast<float>(fish->depthMin));
        return shallowest;
    }
    static bool catchable(const FishItem& kind) {
        const PlayerStats& s = *PlayerStats::Instance.get();
        const std::int32_t line = s.currentRod->lineLength;
        return (line == 0 || line > kind.depthMin) && kind.CatchableWith(std::max<std::int32_t>(1, s.currentHook->damage));
    }

    // A careful player: turns toward the fish it wants most among those it can see (a kind
    // it has never caught, else the one worth most, the nearer the better), looking again
    // now and then. Above the depth of a rare kind it can catch but has not yet, it wants
    // only kinds it lacks, and turns away from any other fish right in the hook's path, so
    // as not to fill the hook on the way down.
    void steerAtFishInSight(const fg::GameObject& hook) {
        steerTimer_ -= kDt;
        if (steerTimer_ > 0.0) {
            if (steering_) input_.hold(currentKey_, true);
            return;
        }
        steerTimer_ = player_.aimReaction;
        steering_ = false;
        const glm::vec2 at(hook.transform().position());
        const std::optional<float> missingDepth = missingKindsDepth();
        const bool hunting = missingDepth && kSurfaceY - at.y < *missingDepth;
        const glm::vec2 down = -glm::vec2(hook.transform().up());
        // The signed angle from the hook's heading to a point: positive to the right.
        const auto angleTo = [&](glm::vec2 p) {
            const glm::vec2 to = p - at;
            return std::atan2(down.x * to.y - down.y * to.x, glm::dot(down, to));
        };
        const fg::GameObject* best = nullptr;
        const fg::GameObject* inTheWay = nullptr;
        float bestScore = 0.0f, nearestInTheWay = kInTheWay;
        for (fg::GameObject* fish : world().findAllWithTag("Fish")) {
            const glm::vec2 p(fish->transform().position());
            const float d = glm::distance(p, at);
            if (d >= player_.aimSight) continue;
            const FishHealth* health = fish->getComponent<FishHealth>();
            const FishItem* kind = health ? health->FishItem.get() : nullptr;
            const bool missing = kind && FishCollection::Caught(kind->fishName) == 0;
            if (hunting && !missing) {
                if (d < nearestInTheWay && std::abs(angleTo(p)) < 0.7f) nearestInTheWay = d, inTheWay = fish;
                continue;
            }
            float worth = kind ? static_cast<float>(kind->value) : 0.0f;
            if (missing) worth += 1000.0f;
            const float score = 1.0f + worth / (1.0f + d);
            if (score > bestScore) bestScore = score, best = fish;
        }
        if (!best && inTheWay) {
            steering_ = true;  // away from it: D turns a sinking hook's path to the right
            currentKey_ = angleTo(glm::vec2(inTheWay->transform().position())) > 0.0f ? Key::A : Key::D;
            input_.hold(currentKey_, true);
            return;
        }
        if (!best) return;
        const float angle = angleTo(glm::vec2(best->transform().position()));
        if (std::abs(angle) < 0.15f) return;
        steering_ = true;
        currentKey_ = angle > 0.0f ? Key::D : Key::A;  // D turns a sinking hook's path to the right
        input_.hold(currentKey_, true);
    }

    // ---- scaling ----

    void scaleEverything() {
        const long start = frames_;
        press(Key::E);
        waitUntil([&] { return world().activeSceneName() == kScalingScene; }, 5.0, "the scaling scene");
        for (;;) {
            scrapeFish();
            clickAndSettle("Scaling UI/Done Button");
            waitUntil([&] { return world().find(KnifeMovement::kConfirmDialogName) != nullptr; }, 2.0, "the dialog");
            // The fish on screen left the unscaled list when the scene took it.
            const bool more = inventory().UnscaledHasFish();
            clickAndSettle(std::string("Scaling UI/ConfirmUI(Clone)/Window/") + (more ? "Next Fish" : "Return") +
                           " Button");
            if (!more) break;
            waitUntil([&] { return world().findObjectOfType<ScalingSceneManager>() != nullptr &&
                                   world().find(KnifeMovement::kConfirmDialogName) == nullptr; },
                      5.0, "the next fish");
        }
        waitUntil([&] { return world().activeSceneName() == kHubWorld; }, 5.0, "the boat");
        outcome_.scalingSeconds += (frames_ - start) * kDt;
    }

    // Drags over the fish row by row, left to right (the way scales come off), at the
    // player's speed, now and then off the row, in a hurry or skipping a row.
    void scrapeFish() {
        run(1.3);  // the fish slides in; its scales ignore the knife at first
        const ScalingSceneManager* manager = world().findObjectOfType<ScalingSceneManager>();
        const fg::Camera* camera = fg::Camera::main(world());
        if (!manager || !camera) throw std::runtime_error("no scaling manager or camera");
        std::map<int, std::pair<float, float>> rows;  // by screen y, top first: the x range
        for (const ScaleHealth* scale : world().findObjectsOfType<ScaleHealth>()) {
            const glm::vec2 p = camera->worldToScreenPoint(scale->transform().position());
            const int key = static_cast<int>(std::lround(p.y));
            auto it = rows.try_emplace(key, p.x, p.x).first;
            it->second.first = std::min(it->second.first, p.x);
            it->second.second = std::max(it->second.second, p.x);
        }
        const float spacing =
            rows.size() > 1 ? float(rows.rbegin()->first - rows.begin()->first) / float(rows.size() - 1) : 20.0f;
        const float margin = 1.6f * camera->pixelsPerUnit();
        std::normal_distribution<float> off(0.0f, std::max(1e-3f, player_.rowJitter * spacing));
        pause();
        input_.pointerDown = true;
        for (const auto& [y, range] : rows) {
            if (chance(player_.skipShare)) continue;
            const float rowY = static_cast<float>(y) + (player_.rowJitter > 0.0f ? off(rng_) : 0.0f);
            const float speed = chance(player_.hastyShare) ? static_cast<float>(uniform(16.0, 22.0))
                                                           : static_cast<float>(uniform(player_.scrapeMin, player_.scrapeMax));
            // Jump to the row's left end and let a jump's peak speed run out before dragging.
            input_.pointer = {range.first - margin, rowY};
            run(0.25);
            while (input_.pointer.x < range.second + margin) {
                input_.pointer.x += speed;
                frame();
            }
        }
        input_.pointerDown = false;
        frame();
        const int total = static_cast<int>(world().findObjectsOfType<ScaleHealth>().size());
        outcome_.scalesTotal += manager->GetNumOfScales() / std::max(1, manager->GetFishScaleValue());
        outcome_.scalesCracked += manager->ScalesCracked();
        outcome_.scalesOff += manager->GetTotalValue() / std::max(1, manager->GetFishScaleValue());
        if (config_.verbose)
            fmt::print("  {:6.1f}s scraped {}: worth {} of {}, {} scales cracked, {} left\n", frames_ * kDt,
                       manager->GetFishName(), manager->GetTotalValue(), manager->GetNumOfScales(),
                       manager->ScalesCracked(), total);
    }

    // ---- feeding and the shop ----

    CustomerState customerState() {
        const CustomerManager* m = CustomerManager::Instance.get();
        const fg::GameObject* o = m ? m->customerObject() : nullptr;
        const CustomerMovement* c = o ? o->getComponent<CustomerMovement>() : nullptr;
        return c ? c->currentState() : CustomerState::Leaving;
    }

    // Throws meat at the customer standing by the boat until none is left, then waits for
    // the last feeding to end (when a satisfied customer pays).
    void feedEverything() {
        CustomerManager* manager = CustomerManager::Instance.get();
        if (!manager) throw std::runtime_error("no customer manager");
        const long start = frames_;
        while (!inventory().scaledFish.empty()) {
            waitUntil([&] { return customerState() == CustomerState::Idle && !manager->feedingLocked(); }, 60.0,
                      "a customer by the boat");
            const int served = manager->servedBefore();
            press(Key::E);
            waitUntil([&] { return !manager->feedingLocked(); }, 5.0, "the end of a feeding");
            if (manager->servedBefore() > served) ++outcome_.customersPaid;
        }
        if (config_.verbose && manager->current())
            fmt::print("  {:6.1f}s fed: {} hunger {}, {} served, money {}\n", frames_ * kDt, manager->current()->name(),
                       manager->hunger(), manager->servedBefore(), stats().GetMoney());
        outcome_.feedingSeconds += (frames_ - start) * kDt;
    }

    void buyNextHook() {
        clickAndSettle("In-Game Panel/Shop Button");
        run(player_.menuLook);
        clickAndSettle("Shop Menu/Window/Hook Panel/Buy Button");
        clickAndSettle("Shop Menu/Window/Close Button");
        if (config_.verbose)
            fmt::print("  {:6.1f}s shop: the {} equipped, {} left\n", frames_ * kDt, stats().currentHook->name(), stats().GetMoney());
    }

    const Config& config_;
    const Player& player_;
    fg::bot::BotSession session_;
    fg::bot::BotInput& input_ = session_.input();
    std::mt19937 rng_;
    long frames_ = 0;
    Outcome outcome_;
    double steerTimer_ = 0.0;
    bool steering_ = false;
    bool nextKeyIsD_ = false;
    Key currentKey_ = Key::A;
};

void report(const Config& config) {
    std::vector<double> times;
    std::vector<Outcome> outcomes;
    int within10 = 0, bought = 0;
    Outcome sum;
    for (int seed = config.firstSeed; seed < config.firstSeed + config.seeds; ++seed) {
        if (config.verbose) fmt::print("seed {}\n", seed);
        LoopGame game(config, seed);
        const Outcome o = game.play();
        outcomes.push_back(o);
        // A seed that never bought counts as taking longer than the limit.
        times.push_back(o.bought ? o.seconds : 1e9);
        within10 += o.bought && o.seconds <= 600.0;
        bought += o.bought;
        sum.dives += o.dives, sum.fishCaught += o.fishCaught, sum.customersPaid += o.customersPaid;
        sum.scalesOff += o.scalesOff, sum.scalesCracked += o.scalesCracked, sum.scalesTotal += o.scalesTotal;
        sum.divingSeconds += o.divingSeconds, sum.scalingSeconds += o.scalingSeconds;
        sum.feedingSeconds += o.feedingSeconds, sum.seconds += o.seconds;
        if (config.verbose)
            fmt::print("seed {}: {} after {}\n", seed, o.bought ? "the " + config.goal : "no " + config.goal,
                       minutes(o.seconds));
    }
    const double n = config.seeds;
    auto shown = [&](double t) { return t > 1e8 ? fmt::format("over {:.0f} min", config.limitMinutes) : minutes(t); };
    fmt::print("player {}, seeds {}..{}, no videos\n", config.player.name, config.firstSeed,
               config.firstSeed + config.seeds - 1);
    if (config.everything()) {
        reportEverything(config.limitMinutes, outcomes);
    } else {
        fmt::print("  time to the {}: median {}, 90th percentile {}, worst {}\n", config.goal,
                   shown(percentile(times, 0.5)), shown(percentile(times, 0.9)), shown(percentile(times, 1.0)));
        fmt::print("  within 10 minutes: {:.0f}% of seeds; bought within {:.0f} minutes: {:.0f}%\n", 100.0 * within10 / n,
                   config.limitMinutes, 100.0 * bought / n);
    }
    fmt::print("  per seed: {:.1f} dives, {:.1f} fish, {:.1f} customers paid\n", sum.dives / n, sum.fishCaught / n,
               sum.customersPaid / n);
    const double other = sum.seconds - sum.divingSeconds - sum.scalingSeconds - sum.feedingSeconds;
    fmt::print("  seconds per seed: {:.0f} diving, {:.0f} scaling (scene to scene), {:.0f} feeding, "
               "{:.0f} walking, in menus and pausing\n",
               sum.divingSeconds / n, sum.scalingSeconds / n, sum.feedingSeconds / n, other / n);
    if (sum.scalesTotal > 0)
        fmt::print("  scales: {:.0f}% scraped off, {:.0f}% cracked\n", 100.0 * sum.scalesOff / sum.scalesTotal,
                   100.0 * sum.scalesCracked / sum.scalesTotal);
}

int usage(const char* message) {
    if (message) std::fprintf(stderr, "loop_bot: %s\n", message);
    std::fprintf(stderr,
                 "usage: loop_bot [--seeds N] [--first-seed N] [--player casual|careful] [--limit MINUTES]\n"
                 "                [--goal HOOK|everything] [--assets DIR] [--verbose]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Config config;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        try {
            if (arg == "--seeds") config.seeds = std::stoi(value());
            else if (arg == "--first-seed") config.firstSeed = std::stoi(value());
            else if (arg == "--limit") config.limitMinutes = std::stod(value());
            else if (arg == "--verbose") config.verbose = true;
            else if (arg == "--goal") config.goal = value();
            else if (arg == "--assets") config.assetDir = value();
            else if (arg == "--player") {
                const std::string p = value();
                if (p == "casual") config.player = casualPlayer();
                else if (p == "careful") config.player = carefulPlayer();
                else return usage(("unknown player '" + p + "'").c_str());
            } else if (arg == "--help" || arg == "-h") return usage(nullptr);
            else return usage(("unknown option '" + arg + "'").c_str());
        } catch (const std::invalid_argument& e) {
            return usage(e.what());
        }
    }
    if (config.seeds < 1 || config.limitMinutes <= 0) return usage("--seeds and --limit must be above 0");
    try {
        report(config);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "loop_bot: %s\n", e.what());
        return 1;
    }
    return 0;
}
