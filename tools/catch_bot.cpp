// A headless player of the real boat content, to tune how fair catching is. Over many
// seeds it starts a fresh game (fresh save), presses start, walks to the fishing zone,
// dives and steers, and reports fish caught per dive, the share of first dives that catch
// something, where the hook went and how many fish swim near the boat over time.
//
//   build/tools/catch_bot --seeds 50 --policy naive     casual steering: A and D tapped at random
//   build/tools/catch_bot --seeds 50 --policy aim       steers the hook at the nearest fish
//   build/tools/catch_bot --watch 6                     no dives: fish near the boat, minute by minute
//   build/tools/catch_bot --seeds 20 --policy all       every blind pattern and the aiming player,
//                                                       first dives only, one line each
//
// Options: --first-seed N, --dives N (per seed, default 3), --wait SECONDS on deck before the
// first dive (default 0), --hook NAME and --rod NAME (records/hooks/NAME, records/rods/NAME),
// --verbose (one line per dive). Not a test: the figures move whenever the content is tuned.
#include "app/engine_wiring.h"
#include "boat/interations_handler.h"
#include "boat/player_movement.h"
#include "fishing/hook_launcher.h"
#include "platform/camera_system.h"
#include "platform/world.h"
#include "state/player_inventory.h"
#include "state/player_stats.h"
#include "bot_session.h"

#include <fmt/core.h>
#include <fmt/ranges.h>


#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <utility>
#include <string>
#include <vector>

namespace {

using fg::Key;
using State = HookLauncher::HookLauncherState;

constexpr double kDt = 1.0 / 60.0;
constexpr float kAspect = 1280.0f / 720.0f;
constexpr double kAimReaction = 0.15;  // seconds between the aiming player's looks
// "Near the boat": the shallows a new player's hook passes through in its first seconds.
constexpr float kBoatX = 6.0f;
constexpr float kNearHalfWidth = 8.0f;
constexpr float kNearTopY = -9.0f;
constexpr float kNearBottomY = -18.0f;

// Blind steering patterns (none, taps, zigzag, holds, oneside), the casual mix (naive) and
// the player who steers at fish (aim).
enum class Policy { None, Taps, Zigzag, Holds, OneSide, Naive, Aim };

struct PolicyName {
    Policy policy;
    const char* name;
    const char* what;
};
constexpr PolicyName kPolicies[] = {
    {Policy::None, "none", "no key at all"},
    {Policy::Taps, "taps", "short taps (0.1-0.2 s) of A or D, 0.4-1.0 s apart"},
    {Policy::Zigzag, "zigzag", "A and D in turn, 0.3 s each"},
    {Policy::Holds, "holds", "long holds (1-2 s) of A or D, 0.3-0.8 s apart"},
    {Policy::OneSide, "oneside", "one key held all the dive (A or D by seed)"},
    {Policy::Naive, "naive", "A and D tapped in turn at random (0.1-0.6 s, 0.2-1.2 s apart)"},
    {Policy::Aim, "aim", "steers at the nearest fish, looking every 0.15 s"},
};

const char* policyName(Policy policy) {
    for (const PolicyName& p : kPolicies)
        if (p.policy == policy) return p.name;
    return "?";
}

struct Config {
    int seeds = 50;
    int firstSeed = 1;
    int dives = 3;
    double waitSeconds = 0.0;
    int watchMinutes = 0;
    Policy policy = Policy::Naive;
    std::string hook;
    std::string rod;
    bool verbose = false;
};

struct DiveResult {
    int caught = 0;
    int worth = 0;  // the caught fish's values
    std::vector<std::string> kinds;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f;
    int framesOffScreen = 0;
    int frames = 0;
    int nearBoatAtStart = 0;
};

int nearBoatCount(fg::World& world) {
    int n = 0;
    for (fg::GameObject* fish : world.findAllWithTag("Fish")) {
        const glm::vec3 p = fish->transform().position();
        if (std::abs(p.x - kBoatX) <= kNearHalfWidth && p.y <= kNearTopY && p.y >= kNearBottomY) ++n;
    }
    return n;
}

// One game: a world on the real content with a fresh save, driven frame by frame. Each
// stands for a run of the program of its own, so the once-per-run load flags start over.
class BotGame {
public:
    BotGame(const Config& config, int seed)
        : config_(config), session_(seed), rng_(static_cast<unsigned>(seed) * 7919u + 17u),
          seedSide_(seed % 2 == 0 ? Key::D : Key::A) {}

    fg::World& world() { return session_.world(); }

    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) world().runFrame(kDt);
    }

    // The menu's start button after a short look at the menu, then the gear asked for.
    void start() {
        run(2.0);
        input_.click = "Main Menu/Panel/Start Button";
        run(0.5);
        PlayerStats* stats = PlayerStats::Instance.get();
        if (!stats) throw std::runtime_error("no PlayerStats in the first scene");
        if (!config_.hook.empty()) stats->EquipHookUpgrade(world().assets().load<HookItem>("records/hooks/" + config_.hook));
        if (!config_.rod.empty()) stats->EquipRodUpgrade(world().assets().load<RodItem>("records/rods/" + config_.rod));
        if (!stats->currentHook || !stats->currentRod) throw std::runtime_error("no hook or rod equipped (check --hook/--rod)");
    }

    // Walks right until the character stands in the fishing zone.
    void walkToFishing() {
        for (int i = 0; i < 600 && !inFishingZone(); ++i) {
            input_.hold(Key::D, true);
            world().runFrame(kDt);
        }
        input_.releaseAll();
        run(0.2);
        if (!inFishingZone()) throw std::runtime_error("the bot never reached the fishing zone");
    }

    DiveResult dive() {
        HookLauncher* launcher = world().findObjectOfType<HookLauncher>();
        PlayerInventory* inventory = PlayerInventory::Instance.get();
        if (!launcher || !inventory) throw std::runtime_error("no launcher or inventory on the boat");
        DiveResult result;
        result.nearBoatAtStart = nearBoatCount(world());
        const std::size_t before = inventory->unscaledFish.size();
        input_.press.push_back(Key::E);
        world().runFrame(kDt);
        if (launcher->launcherState() != State::Firing) throw std::runtime_error("E at the fishing zone did not fire the hook");
        steerTimer_ = 0.0;
        while (launcher->launcherState() == State::Firing && result.frames < 60 * 120) {
            if (const fg::GameObject* hook = launcher->hook()) {
                steer(*hook);
                note(*hook, result);
            }
            world().runFrame(kDt);
            ++result.frames;
        }
        input_.releaseAll();
        for (int i = 0; i < 60 * 60 && launcher->launcherState() != State::Idle; ++i) world().runFrame(kDt);
        const auto& caught = inventory->unscaledFish;
        for (std::size_t i = before; i < caught.size(); ++i) {
            result.kinds.push_back(caught[i]->fishName);
            result.worth += caught[i]->value;
        }
        result.caught = static_cast<int>(result.kinds.size());
        // An empty list for the next dive, as if the catch had been scaled.
        while (inventory->UnscaledHasFish()) inventory->getNextUnScaledFish();
        run(1.0);
        return result;
    }

private:
    bool inFishingZone() {
        const PlayerMovement* player = world().findObjectOfType<PlayerMovement>();
        const InterationsHandler* zones = player ? player->interactions() : nullptr;
        return zones && zones->lastInteraction == "Fishing Trigger";
    }

    void steer(const fg::GameObject& hook) {
        input_.releaseAll();
        switch (config_.policy) {
            case Policy::None: break;
            case Policy::Taps: steerInBursts({0.1, 0.2}, {0.4, 1.0}, false); break;
            case Policy::Zigzag: steerInBursts({0.3, 0.3}, {0.0, 0.0}, true); break;
            case Policy::Holds: steerInBursts({1.0, 2.0}, {0.3, 0.8}, false); break;
            case Policy::OneSide: input_.hold(seedSide_, true); break;
            case Policy::Naive: steerCasually(); break;
            case Policy::Aim: steerAtNearestFish(hook); break;
        }
    }

    // A key held for a time drawn from `hold`, then none for a time from `gap`; the key is
    // drawn at random, or A and D in turn when `alternate`.
    void steerInBursts(std::pair<double, double> hold, std::pair<double, double> gap, bool alternate) {
        steerTimer_ -= kDt;
        if (steerTimer_ <= 0.0) {
            const bool wasSteering = steering_;
            steering_ = gap.second <= 0.0 || !wasSteering;
            if (steering_) {
                const bool d = alternate ? currentKey_ != Key::D : std::bernoulli_distribution(0.5)(rng_);
                currentKey_ = d ? Key::D : Key::A;
            }
            const auto [low, high] = steering_ ? hold : gap;
            steerTimer_ = std::uniform_real_distribution<double>(low, high)(rng_);
        }
        if (steering_) input_.hold(currentKey_, true);
    }

    // A casual player: taps A and D in turn for a moment, then lets the hook run.
    void steerCasually() {
        steerTimer_ -= kDt;
        if (steerTimer_ <= 0.0) {
            steering_ = !steering_;
            if (steering_) nextKeyIsD_ = std::bernoulli_distribution(0.5)(rng_) ? !nextKeyIsD_ : nextKeyIsD_;
            steerTimer_ = steering_ ? std::uniform_real_distribution<double>(0.1, 0.6)(rng_)
                                    : std::uniform_real_distribution<double>(0.2, 1.2)(rng_);
            if (steering_) currentKey_ = nextKeyIsD_ ? Key::D : Key::A;
        }
        if (steering_) input_.hold(currentKey_, true);
    }

    // A player who aims: turns the hook's path toward the nearest fish. Like a person, it
    // looks again only every 0.15 s and holds its key until then.
    void steerAtNearestFish(const fg::GameObject& hook) {
        steerTimer_ -= kDt;
        if (steerTimer_ > 0.0) {
            if (steering_) input_.hold(currentKey_, true);
            return;
        }
        steerTimer_ = kAimReaction;
        steering_ = false;
        const glm::vec2 at(hook.transform().position());
        const glm::vec2 down = -glm::vec2(hook.transform().up());
        const fg::GameObject* best = nullptr;
        float bestDistance = 1e9f;
        for (fg::GameObject* fish : world().findAllWithTag("Fish")) {
            const float d = glm::distance(glm::vec2(fish->transform().position()), at);
            if (d < bestDistance) bestDistance = d, best = fish;
        }
        if (!best) return;
        const glm::vec2 to = glm::vec2(best->transform().position()) - at;
        const float cross = down.x * to.y - down.y * to.x;
        const float angle = std::atan2(cross, glm::dot(down, to));
        // D turns the path counter-clockwise (to the right of a sinking hook).
        if (std::abs(angle) < 0.15f) return;
        steering_ = true;
        currentKey_ = angle > 0.0f ? Key::D : Key::A;
        input_.hold(currentKey_, true);
    }

    void note(const fg::GameObject& hook, DiveResult& result) {
        const glm::vec3 p = hook.transform().position();
        result.minX = std::min(result.minX, p.x);
        result.maxX = std::max(result.maxX, p.x);
        result.minY = std::min(result.minY, p.y);
        const fg::CameraBrain* brain = world().findObjectOfType<fg::CameraBrain>();
        if (!brain) return;
        const fg::CameraShot& shot = brain->output();
        const glm::vec2 off = glm::abs(glm::vec2(p) - shot.position);
        if (off.x > shot.orthographicSize * kAspect || off.y > shot.orthographicSize) ++result.framesOffScreen;
    }

    const Config& config_;
    fg::bot::BotSession session_;
    fg::bot::BotInput& input_ = session_.input();
    std::mt19937 rng_;
    double steerTimer_ = 0.0;
    bool steering_ = false;
    bool nextKeyIsD_ = false;
    Key currentKey_ = Key::A;
    Key seedSide_;
};

void reportDives(const Config& config) {
    int firstDivesWithCatch = 0, firstDiveFish = 0, totalFish = 0, totalDives = 0, zeroDives = 0;
    int hookOutside = 0, offScreenDives = 0, nearBoatFirst = 0, nearBoatLast = 0, totalWorth = 0;
    std::map<std::string, int> kinds;
    std::vector<int> perDiveIndex(static_cast<std::size_t>(config.dives), 0);
    for (int seed = config.firstSeed; seed < config.firstSeed + config.seeds; ++seed) {
        BotGame game(config, seed);
        game.start();
        game.walkToFishing();
        game.run(config.waitSeconds);
        for (int d = 0; d < config.dives; ++d) {
            const DiveResult r = game.dive();
            if (d == 0) {
                firstDiveFish += r.caught;
                firstDivesWithCatch += r.caught > 0;
                nearBoatFirst += r.nearBoatAtStart;
            }
            if (d == config.dives - 1) nearBoatLast += r.nearBoatAtStart;
            perDiveIndex[static_cast<std::size_t>(d)] += r.caught;
            totalFish += r.caught;
            totalWorth += r.worth;
            zeroDives += r.caught == 0;
            ++totalDives;
            for (const std::string& k : r.kinds) ++kinds[k];
            // Outside the sea's walls (x +-20) or out of view for more than a moment.
            hookOutside += r.minX < -20.5f || r.maxX > 20.5f;
            offScreenDives += r.framesOffScreen > 6;
            if (config.verbose)
                fmt::print("seed {:3} dive {}: {} fish [{}], hook x {:.1f}..{:.1f}, lowest y {:.1f}, off screen {} of {} frames\n",
                           seed, d + 1, r.caught, fmt::join(r.kinds, " "), r.minX, r.maxX, r.minY, r.framesOffScreen,
                           r.frames);
        }
    }
    const double seeds = config.seeds;
    fmt::print("policy {}, seeds {}..{}, {} dives each{}{}{}\n", policyName(config.policy),
               config.firstSeed, config.firstSeed + config.seeds - 1, config.dives,
               config.waitSeconds > 0 ? fmt::format(", first dive after {:.0f} s on deck", config.waitSeconds) : "",
               config.hook.empty() ? "" : ", hook " + config.hook, config.rod.empty() ? "" : ", rod " + config.rod);
    fmt::print("  first dive: {:.2f} fish on average, {:.0f}% with at least one catch\n", firstDiveFish / seeds,
               100.0 * firstDivesWithCatch / seeds);
    fmt::print("  every dive: {:.2f} fish per dive worth {:.1f}, {:.0f}% of dives catch nothing\n",
               static_cast<double>(totalFish) / totalDives, static_cast<double>(totalWorth) / totalDives,
               100.0 * zeroDives / totalDives);
    std::string byDive;
    for (int n : perDiveIndex) byDive += fmt::format(" {:.2f}", n / seeds);
    fmt::print("  fish per dive, dive 1..{}:{}\n", config.dives, byDive);
    std::string byKind;
    for (const auto& [name, n] : kinds) byKind += fmt::format(" {} {}", name, n);
    fmt::print("  caught:{}\n", byKind.empty() ? " nothing" : byKind);
    fmt::print("  fish near the boat when a dive starts: first {:.1f}, last {:.1f}\n", nearBoatFirst / seeds,
               nearBoatLast / seeds);
    fmt::print("  hook outside the walls in {} of {} dives; lost from view in {} dives\n", hookOutside, totalDives,
               offScreenDives);
}

// Fish near the boat and at the right edge of the shallows, minute by minute, no dives.
void reportWatch(const Config& config) {
    std::vector<double> near(static_cast<std::size_t>(config.watchMinutes) + 1, 0.0);
    std::vector<double> rightEdge(near.size(), 0.0), total(near.size(), 0.0);
    for (int seed = config.firstSeed; seed < config.firstSeed + config.seeds; ++seed) {
        BotGame game(config, seed);
        game.start();
        for (std::size_t minute = 0; minute < near.size(); ++minute) {
            game.run(minute == 0 ? 30.0 : 60.0);
            near[minute] += nearBoatCount(game.world());
            for (fg::GameObject* fish : game.world().findAllWithTag("Fish")) {
                const glm::vec3 p = fish->transform().position();
                rightEdge[minute] += p.x > 17.0f && p.y > -16.0f;
                total[minute] += 1;
            }
        }
    }
    fmt::print("watch, seeds {}..{}: fish (averaged over seeds) by time since the start\n", config.firstSeed,
               config.firstSeed + config.seeds - 1);
    fmt::print("  {:>8} {:>12} {:>22} {:>10}\n", "time", "near boat", "right edge shallows", "all fish");
    for (std::size_t m = 0; m < near.size(); ++m)
        fmt::print("  {:>7}s {:>12.1f} {:>22.1f} {:>10.1f}\n", m == 0 ? 30 : 30 + 60 * m, near[m] / config.seeds,
                   rightEdge[m] / config.seeds, total[m] / config.seeds);
}

// First dives of every policy over the same seeds: one line each.
void reportEveryPolicy(Config config) {
    fmt::print("first dives, seeds {}..{}{}{}\n", config.firstSeed, config.firstSeed + config.seeds - 1,
               config.hook.empty() ? "" : ", hook " + config.hook, config.rod.empty() ? "" : ", rod " + config.rod);
    fmt::print("  {:<8} {:>10} {:>14} {:>16}  {}\n", "policy", "catch", "fish per dive", "worth per dive", "kinds");
    for (const PolicyName& p : kPolicies) {
        config.policy = p.policy;
        int withCatch = 0, fish = 0, worth = 0;
        std::map<std::string, int> kinds;
        for (int seed = config.firstSeed; seed < config.firstSeed + config.seeds; ++seed) {
            BotGame game(config, seed);
            game.start();
            game.walkToFishing();
            game.run(config.waitSeconds);
            const DiveResult r = game.dive();
            withCatch += r.caught > 0;
            fish += r.caught;
            worth += r.worth;
            for (const std::string& k : r.kinds) ++kinds[k];
        }
        std::string byKind;
        for (const auto& [name, n] : kinds) byKind += fmt::format(" {} {}", name, n);
        const double seeds = config.seeds;
        fmt::print("  {:<8} {:>9.0f}% {:>14.2f} {:>16.1f} {}\n", p.name, 100.0 * withCatch / seeds, fish / seeds,
                   worth / seeds, byKind);
    }
}

int usage(const char* message) {
    if (message) std::fprintf(stderr, "catch_bot: %s\n", message);
    std::fprintf(stderr,
                 "usage: catch_bot [--seeds N] [--first-seed N] [--policy NAME|all] [--dives N] [--wait SECONDS]\n"
                 "                 [--hook NAME] [--rod NAME] [--watch MINUTES] [--verbose]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Config config;
    bool everyPolicy = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        try {
            if (arg == "--seeds") config.seeds = std::stoi(value());
            else if (arg == "--first-seed") config.firstSeed = std::stoi(value());
            else if (arg == "--dives") config.dives = std::stoi(value());
            else if (arg == "--wait") config.waitSeconds = std::stod(value());
            else if (arg == "--watch") config.watchMinutes = std::stoi(value());
            else if (arg == "--hook") config.hook = value();
            else if (arg == "--rod") config.rod = value();
            else if (arg == "--verbose") config.verbose = true;
            else if (arg == "--policy") {
                const std::string p = value();
                const auto named = std::find_if(std::begin(kPolicies), std::end(kPolicies),
                                                [&](const PolicyName& n) { return p == n.name; });
                if (p == "all") everyPolicy = true;
                else if (named != std::end(kPolicies)) config.policy = named->policy;
                else return usage(("unknown policy '" + p + "'").c_str());
            } else if (arg == "--help" || arg == "-h") return usage(nullptr);
            else return usage(("unknown option '" + arg + "'").c_str());
        } catch (const std::invalid_argument& e) {
            return usage(e.what());
        }
    }
    if (config.seeds < 1 || config.dives < 1) return usage("--seeds and --dives must be at least 1");
    try {
        if (config.watchMinutes > 0) reportWatch(config);
        else if (everyPolicy) reportEveryPolicy(config);
        else reportDives(config);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "catch_bot: %s\n", e.what());
        return 1;
    }
    return 0;
}
