// The per-frame step of the deck cook's state master for 1,000 characters on the game's
// clips (walk, idle, throw): each character walks for 1.5 s and stands for 1.5 s, out of
// step with the others, and one in 100 feeds each second, so every frame holds state
// switches, block starts and held states. Reported per character.
#include "animation/animation_types.h"
#include "animation/entity_animation_handler.h"
#include "animation/player_animation_state_master.h"
#include "boat/boat_types.h"
#include "engine/render/render_wiring.h"
#include "platform/animator.h"
#include "platform/world.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>
#include "asset_dir.h"

namespace {

// Builds a state that holds a single block. The play condition belongs to the state, while the
// interrupt condition and the play-till-interrupt flag belong to the block.
std::shared_ptr<AnimationState> state(fg::World& w, const char* name, const char* clip, ConditionNameValuePair play,
                                      bool tillInterrupt = false, ConditionNameValuePair interrupt = {"", true}) {
    auto s = std::make_shared<AnimationState>();
    s->name = name;
    s->playCondition = play;
    auto block = std::make_shared<AnimationStateBlock>();
    block->animation = w.assets().load<fg::AnimationClip>(clip);
    block->playTillInterrupt = tillInterrupt;
    block->interruptCondition = interrupt;
    s->blockExecutionOrder.push_back(block);
    return s;
}

// The world owns the characters; movers and masters are plain pointers into it, filled in the same
// order, so index i is the same character in both and neither list may be used once the world is
// gone.
struct Crowd {
    fg::ContentRegistry registry;
    std::unique_ptr<fg::World> world;
    std::vector<PlayerMovement*> movers;
    std::vector<PlayerAnimationStateMaster*> masters;
    int frame = 0;

    explicit Crowd(int count) {
        fg::registerRenderTypes(registry);
        fg::registerAnimatorTypes(registry);
        registerBoatTypes(registry);
        registerAnimationTypes(registry);
        world = std::make_unique<fg::World>(registry, FG_ASSET_DIR, 3);
        fg::addPictureLoaders(world->assets());
        world->log().addSink(&quiet);
        // Loaded once and set on every character's animator.
        auto controller = world->assets().load<fg::AnimatorController>("animations/player/cook");
        for (int i = 0; i < count; ++i) {
            fg::GameObject* cook = world->createObject("Cook");
            world->createObject("Body", &cook->transform())->addComponent<fg::SpriteRenderer>();
            movers.push_back(cook->addComponent<PlayerMovement>());
            cook->addComponent<fg::Animator>()->setController(controller);
            cook->addComponent<EntityAnimationHandler>();
            // Made by hand rather than by type, so that its states are in place before the
            // component joins the object and the first frame starts it.
            auto master = std::make_unique<PlayerAnimationStateMaster>();
            master->DefaultStates() = {
                state(*world, "Feeding", "animations/player/throw", {"", true}),
                state(*world, "Walk", "animations/player/walk", {"IsWalking", true}, true, {"IsWalking", false}),
                state(*world, "Idle", "animations/player/idle", {"", true})};
            masters.push_back(static_cast<PlayerAnimationStateMaster*>(cook->addComponent(std::move(master))));
        }
        world->runFrame(1.0 / 60.0);  // first starts: each master finds its movement
        // The sink is declared after the world and so is destroyed before it; taking it out here
        // leaves the log no pointer to a dead sink.
        world->log().removeSink(&quiet);
    }

    // Only sets the inputs of the next frame. The caller must run the masters' onUpdate afterwards
    // for them to take effect.
    void step() {
        ++frame;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            // A cycle is 180 frames, 3 s at 60 frames a second, and each character is 7 frames
            // ahead of the one before. At frame 1 character 0 has phase 1 and walks, while
            // character 13 has phase 92 and stands. Odd characters walk with direction 1, even
            // ones with -1.
            const int phase = (frame + static_cast<int>(i) * 7) % 180;
            movers[i]->WalkDirection = phase < 90 ? (i % 2 ? 1 : -1) : 0;
            // A character's turn comes once in 6,000 frames, 100 s at 60 frames a second. The
            // index shifts it, so no two of 1,000 characters feed in the same frame.
            if ((frame + static_cast<int>(i)) % 6000 == 0) movers[i]->FeedingCustomer.invoke();
        }
    }

    fg::CaptureSink quiet;  // the movers have no launcher; their start-up errors are not the subject
};

void BM_PlayerStateMasterStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Crowd crowd(count);
    for (auto _ : state) {
        // Changing the inputs stays outside the timing, which covers the masters' onUpdate alone,
        // called directly without the rest of a world frame.
        state.PauseTiming();
        crowd.step();
        state.ResumeTiming();
        for (PlayerAnimationStateMaster* m : crowd.masters) m->onUpdate();
    }
    state.SetItemsProcessed(state.iterations() * count);
    // The inverted rate is time divided by characters stepped, in seconds: 1,000 iterations of
    // 1,000 characters in 0.05 s give 5e-8, printed as 50n.
    state.counters["ns_per_character"] = benchmark::Counter(static_cast<double>(state.iterations() * count),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                            benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_PlayerStateMasterStep)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The animators' late work for the same crowd (sprite frames and the idle's keyed breath).
void BM_AnimatorAdvance(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Crowd crowd(count);
    // Half a second of play puts the masters into their states before timing. They are not run
    // again, so the timed loop advances whatever each animator was left playing.
    for (int i = 0; i < 30; ++i) {
        crowd.step();
        for (PlayerAnimationStateMaster* m : crowd.masters) m->onUpdate();
    }
    // Looked up beforehand to keep the component search out of the timed loop.
    std::vector<fg::Animator*> animators;
    for (PlayerAnimationStateMaster* m : crowd.masters) animators.push_back(m->getComponent<fg::Animator>());
    for (auto _ : state)
        for (fg::Animator* a : animators) a->advance(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AnimatorAdvance)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
