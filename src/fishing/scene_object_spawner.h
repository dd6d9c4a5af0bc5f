#pragma once
// Stocks a box area with objects made from templates (the fish), one every spawnInterval
// seconds, up to maximumInstance alive at once. The count is refreshed after the spawn
// test, so a place freed by a destroyed object is used one update after it is noticed.
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/physics.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace fg {
class ContentRegistry;
}

class SceneObjectSpawner : public fg::Component {
public:
    std::int32_t maximumInstance = 20;                         // most spawned objects alive at once
    std::vector<std::shared_ptr<fg::Template>> objectsToSpawn;  // chosen from uniformly (editor-set)
    float spawnInterval = 1.0f;                                // seconds between spawns

    // Creates a random template at a random point of the area, at z 0, unrotated, at the
    // top of the scene. Nothing when the list is empty.
    void SpawnRandomObject();
    // A uniform point of the box collider's world bounds (edges included).
    glm::vec2 GetRandomPointInCollider() const;

    std::int32_t instanceCount() const { return currentInstance; }
    const std::vector<fg::Ref<fg::GameObject>>& spawned() const { return currentObjects; }

    // Takes the box collider on this object; the first spawn is due after spawnInterval.
    void onStart() override;
    void onUpdate() override;

private:
    friend void registerFishingTypes(fg::ContentRegistry& registry);

    std::int32_t currentInstance = 0;
    fg::Ref<fg::BoxCollider2D> boxCollider2D;
    std::vector<fg::Ref<fg::GameObject>> currentObjects;
    float timer = 0.0f;
};
