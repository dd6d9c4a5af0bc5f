#pragma once
// One Box2D AABB tree per physics layer, holding every fixture that takes part in the
// world. A query walks the trees of the layers in its mask, so a crowd of colliders on
// other layers (a shoal of fish round a ray looking for rocks) costs it nothing; the
// trigger search walks them all. Box2D's own broad phase only serves its step and
// contacts.
#include <box2d/b2_dynamic_tree.h>

#include <array>
#include <bit>
#include <cstdint>
#include <memory>

namespace fg {

class LayerTrees {
public:
    // A proxy for the tight box `aabb` in the tree of `layer`; returns its id there. An
    // object's layer may be set outside 0..31: such colliders go to a tree of their own
    // that only the trigger search sees.
    std::int32_t add(int layer, const b2AABB& aabb, void* userData);
    void remove(int layer, std::int32_t proxy);
    const b2AABB& fatBox(int layer, std::int32_t proxy) const {
        return trees_[static_cast<std::size_t>(treeOf(layer))]->GetFatAABB(proxy);
    }
    // `displacement`: the move since the proxy was last placed; the tree fattens the
    // box ahead of it, so a steady mover is rarely re-inserted. A slow mover's box is
    // fattened as for a move of kLeastLead: a fish swimming 2 cm a step would otherwise
    // be taken out of its tree and put back every few steps. A re-filing walks the tree
    // from its root, and in a shoal of thousands that is most of what moving a fish
    // costs; the longer boxes only give the few queries of the fish's layer (the hook's
    // contact search) a few more boxes to test.
    void move(int layer, std::int32_t proxy, const b2AABB& aabb, b2Vec2 displacement);
    // The same for a caller that keeps a copy of the proxy's fat box: a move the tree
    // would not act on (the box still inside it, and it not too large) reads no tree
    // node at all. `fat` is brought up to date when the tree re-files the proxy.
    void move(int layer, std::int32_t proxy, const b2AABB& aabb, b2Vec2 displacement, b2AABB& fat);
    static constexpr float kLeastLead = 0.6f;  // metres

    // Calls visit(tree) for each layer in `mask` that has a tree, lowest layer first,
    // until visit returns false.
    template <class Visit>
    void forEach(std::uint32_t mask, Visit&& visit) const {
        visitTrees(mask & made_, visit);
    }
    // Proxies added, removed or moved in the trees of `mask` so far.
    std::uint64_t changes(std::uint32_t mask) const {
        std::uint64_t sum = 0;
        for (std::uint64_t trees = mask & made_; trees != 0; trees &= trees - 1) sum += changes_[std::countr_zero(trees)];
        return sum;
    }
    // The same over every tree, the one of out-of-range layers too.
    template <class Visit>
    void forEachTree(Visit&& visit) const {
        visitTrees(made_, visit);
    }

private:
    static constexpr int kOtherLayers = 32;  // the tree of layers outside 0..31

    static int treeOf(int layer) { return layer >= 0 && layer < 32 ? layer : kOtherLayers; }

    template <class Visit>
    void visitTrees(std::uint64_t trees, Visit& visit) const {
        for (; trees != 0; trees &= trees - 1)
            if (!visit(static_cast<const b2DynamicTree&>(*trees_[std::countr_zero(trees)]))) return;
    }

    std::array<std::unique_ptr<b2DynamicTree>, kOtherLayers + 1> trees_;  // made on first need
    std::uint64_t made_ = 0;                                              // a bit per tree made
    std::array<std::uint64_t, kOtherLayers + 1> changes_{};
};

}  // namespace fg
