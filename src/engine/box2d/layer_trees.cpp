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

void LayerTrees::move(int layer, std::int32_t proxy, const b2AABB& aabb, b2Vec2 displacement) {
    ++changes_[static_cast<std::size_t>(treeOf(layer))];
    const float length = displacement.Length();
    if (length > 0.0f && length < kLeastLead) displacement *= kLeastLead / length;
    trees_[static_cast<std::size_t>(treeOf(layer))]->MoveProxy(proxy, aabb, displacement);
}

}  // namespace fg
