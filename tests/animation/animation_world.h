#pragma once
// Small worlds for the animation tests: a fake handler that records what it is asked to
// play, a master whose conditions are flags the test sets, and helpers that build states
// and blocks in code.
#include "animation/animation_handler.h"
#include "animation/animation_state_master.h"
#include "animation/animation_types.h"
#include "platform/animator.h"
#include "platform/world.h"
#include "support/test_world.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fg::test {

// Answers lengths from a table and records every play with the real time it came at.
class FakeHandler : public AnimationHandler {
public:
    struct Play {
        std::string name;
        float realTime;
    };
    std::map<std::string, float> lengths;
    std::vector<Play> plays;
    int stops = 0;
    bool throwOnPlay = false;

    void playAnimation(const std::string& name) override {
        if (throwOnPlay) throw std::runtime_error("broken handler");
        plays.push_back({name, world().time().realtimeSinceStartup});
        currentAnimation = name;
    }
    float getAnimationLength(const std::string& name) override {
        const auto it = lengths.find(name);
        return it == lengths.end() ? -1.0f : it->second;
    }
    void stopAllAnimations() override { ++stops; }
    std::vector<std::string> playedNames() const {
        std::vector<std::string> names;
        for (const Play& p : plays) names.push_back(p.name);
        return names;
    }
};

// Conditions are the test's flags, fixed by name when the master is created.
class FlagMaster : public AnimationStateMaster {
public:
    std::map<std::string, bool> flags;
    using AnimationStateMaster::StateUpdate;

protected:
    void PopulateConditionDictionary() override {
        for (const auto& [name, value] : flags) Conditions.insert_or_assign(name, [this, n = name] { return flags.at(n); });
    }
};

// States and blocks, built in code.
struct BlockSpec {
    std::string clip;  // "" for a block with no clip
    bool tillInterrupt = false;
    ConditionNameValuePair interrupt{"", true};
};

class AnimationWorld {
public:
    AnimationWorld() : assets_(), tw(assets_.path()) {
        registerAnimatorTypes(tw.registry);
        registerAnimationTypes(tw.registry);
    }

    // A clip asset of that name (a record file in the temporary assets folder).
    std::shared_ptr<AnimationClip> clip(const std::string& name, float length = 1.0f) {
        assets_.write("animations/" + name + ".json",
                      "{\"record\": \"AnimationClip\", \"length\": " + std::to_string(length) + "}");
        auto c = tw->assets().load<AnimationClip>("animations/" + name);
        if (!c) throw std::logic_error("test clip did not load: " + name);
        return c;
    }

    std::shared_ptr<AnimationState> state(const std::string& name, std::vector<BlockSpec> blocks,
                                          ConditionNameValuePair play = {"", true},
                                          AnimationHandler* handler = nullptr) {
        auto s = std::make_shared<AnimationState>();
        s->name = name;
        s->playCondition = play;
        for (const BlockSpec& b : blocks) {
            auto block = std::make_shared<AnimationStateBlock>();
            if (!b.clip.empty()) block->animation = clip(b.clip);
            block->playTillInterrupt = b.tillInterrupt;
            block->interruptCondition = b.interrupt;
            block->animationHandler = handler;
            s->blockExecutionOrder.push_back(block);
        }
        return s;
    }

    // A character with a fake default handler and a FlagMaster over `states`.
    FlagMaster* character(std::vector<std::shared_ptr<AnimationState>> states, std::map<std::string, bool> flags = {},
                          const std::string& name = "Hero") {
        GameObject* o = tw->createObject(name);
        handler = o->addComponent<FakeHandler>();
        return addConfigured<FlagMaster>(o, [&](FlagMaster& m) {
            m.flags = std::move(flags);
            m.DefaultStates() = std::move(states);
        });
    }

    void frames(int n, double dt = 0.1) { tw.frames(n, dt); }
    std::string current(const AnimationStateMaster& m) const {
        return m.GetCurrentState() ? m.GetCurrentState()->name : std::string("<none>");
    }

private:
    TempDir assets_;

public:
    TestWorld tw;
    FakeHandler* handler = nullptr;
};

}  // namespace fg::test
