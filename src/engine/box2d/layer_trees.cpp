#include "engine/box2d/layer_trees.h"

namespace fg {

std::int32_t LayerTrees::add(int layer, const b2AABB& aabb, void* userData) {
    const int index = treeOf(layer);
    std::unique_ptr<b2DynamicTree>& tree = trees_[static_cast<std::size_t>(index)];
    if (!tree) {
        tree = std::make_unique<b2DynamicTree>();
        made_ |= std::uint64_t{1} << index;
    }
    ++changes_[static_cast<std::size_t>(index)];
    return tree->CreateProxy(aabb, userData);
}

void LayerTrees::remove(int layer, std::int32_t proxy) {
    ++changes_[static_cast<std::size_t>(treeOf(layer))];
    trees_[static_cast<std::size_t>(treeOf(layer))]->DestroyProxy(proxy);
}

namespace {

b2Vec2 leadOf(b2Vec2 displacement) {
    const float length = displacement.Length();
    if (length > 0.0f && length < LayerTrees::kLeastLead) displacement *= LayerTrees::kLeastLead / length;
    return displacement;
}

// A box still holding the collider and no larger than a slow mover's fresh box with
// its lead on both sides: a fish wandering to and fro inside it stays filed where it is,
// where the tree's own test re-files it each time it turns back.
bool smallEnough(const b2AABB& treeBox, const b2AABB& aabb) {
    if (!treeBox.Contains(aabb)) return false;
    constexpr float kMostSlack = 2.0f * (b2_aabbExtension + b2_aabbMultiplier * LayerTrees::kLeastLead);
    const b2Vec2 slack = (treeBox.upperBound - treeBox.lowerBound) - (aabb.upperBound - aabb.lowerBound);
    return slack.x <= kMostSlack && slack.y <= kMostSlack;
}

}  // namespace

void LayerTrees::move(int layer, std::int32_t proxy, const b2AABB& aabb, b2Vec2 displacement) {
    ++changes_[static_cast<std::size_t>(treeOf(layer))];
    trees_[static_cast<std::size_t>(treeOf(layer))]->MoveProxy(proxy, aabb, leadOf(displacement));
}

void LayerTrees::move(int layer, std::int32_t proxy, const b2AABB& aabb, b2Vec2 displacement, b2AABB& fat) {
    ++changes_[static_cast<std::size_t>(treeOf(layer))];
    if (smallEnough(fat, aabb)) return;
    // The tree still keeps a fast mover's long box while the move goes its way.
    b2DynamicTree& tree = *trees_[static_cast<std::size_t>(treeOf(layer))];
    tree.MoveProxy(proxy, aabb, leadOf(displacement));
    fat = tree.GetFatAABB(proxy);
}

}  // namespace fg
