#pragma once
// What the two group handlers share: their editor-made groups, looked up by name; a
// cache of the groups' lengths, built once (when first started or first asked) unless
// live testing is on; and stopping the entries of the group last played.
#include "animation/animation_handler.h"
#include "animation/string_map.h"

#include "platform/world.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

template <class Group>
class AnimationGroupHandler : public AnimationHandler {
public:
    float getAnimationLength(const std::string& name) override {
        if (LiveTestingEnabled) {
            const Group* group = findGroup(name);
            if (!group) throw std::out_of_range("no animation group named '" + name + "'");
            return group->getAnimationLength();
        }
        if (!groupLengths) storeGroupLengths();
        if (groupLengths->empty()) return -1.0f;
        const auto it = groupLengths->find(name);
        if (it != groupLengths->end()) return it->second;
        if (name.empty()) throw std::out_of_range("no animation group has an empty name");
        world().log().warning(unknownAnimationWarning(name, gameObject().name() + warningTail()));
        return -1.0f;
    }

    void stopAllAnimations() override {
        const Group* group = findGroup(currentAnimation);
        if (!group) return;
        for (const AnimationGroupEntry& entry : group->animations) entryHandler(entry).stopAllAnimations();
    }

    void onStart() override {
        if (!groupLengths) storeGroupLengths();
    }

    std::vector<Group>& groups() { return animationGroups; }
    bool liveTesting() const { return LiveTestingEnabled; }
    void setLiveTesting(bool on) { LiveTestingEnabled = on; }

protected:
    // " Concurrent Animation Handler!" or " Sequential Animation Handler!".
    virtual const char* warningTail() const = 0;

    const Group* findGroup(const std::string& name) const {
        for (const Group& g : animationGroups)
            if (g.AnimationGroupName == name) return &g;
        return nullptr;
    }

    // Group name -> the group's length as it is now. Duplicate names keep the first
    // group's length, which is the group that lookups find.
    void storeGroupLengths() {
        StringMap<float> lengths;
        for (const Group& g : animationGroups) lengths.emplace(g.AnimationGroupName, g.getAnimationLength());
        groupLengths = std::move(lengths);
    }

    bool LiveTestingEnabled = false;
    std::vector<Group> animationGroups;
    std::optional<StringMap<float>> groupLengths;
};
