/*
 * Runs a countdown that, once it is out and the count is below the cap, places a randomly chosen
 * template within the collider's bounds. Spawned objects are held as handles, and dropping the
 * empty ones gives the count for the next update's test. onStart must come first, since it takes
 * the collider and sets the timer.
 */
#include "fishing/scene_object_spawner.h"

#include "platform/world.h"

#include <glm/gtc/quaternion.hpp>

#include <stdexcept>

void SceneObjectSpawner::onStart() {
    boxCollider2D = getComponent<fg::BoxCollider2D>();
    currentObjects.clear();
    timer = spawnInterval;
}

void SceneObjectSpawner::onUpdate() {
    timer -= world().time().deltaTime;
    // The timer keeps running down while the cap is reached.
    if (timer <= 0.0f && currentInstance < maximumInstance) {
        SpawnRandomObject();
        // Set afresh, not added to: with an interval of 1.0, a timer at -0.4 goes back to 1.0, so
        // a long wait at the cap brings one spawn, not a burst.
        timer = spawnInterval;
    }
    std::erase_if(currentObjects, [](const fg::Ref<fg::GameObject>& o) { return !o; });
    currentInstance = static_cast<std::int32_t>(currentObjects.size());
}

void SceneObjectSpawner::SpawnRandomObject() {
    if (objectsToSpawn.empty()) return;
    const glm::vec2 point = GetRandomPointInCollider();
    const int index = world().random().range(0, static_cast<int>(objectsToSpawn.size()));
    const fg::Template* chosen = objectsToSpawn[static_cast<std::size_t>(index)].get();
    if (!chosen) throw std::logic_error("SceneObjectSpawner on '" + gameObject().name() + "' has an empty template slot");
    fg::GameObject* spawned = world().instantiate(*chosen, {point.x, point.y, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    currentObjects.emplace_back(spawned);
    ++currentInstance;
}

glm::vec2 SceneObjectSpawner::GetRandomPointInCollider() const {
    const fg::BoxCollider2D* box = boxCollider2D.get();
    if (!box) throw std::logic_error("SceneObjectSpawner on '" + gameObject().name() + "' needs a BoxCollider2D");
    const fg::Bounds2D bounds = box->bounds();
    const glm::vec2 half = bounds.size() * 0.5f;
    fg::Random& random = world().random();
    const float x = random.range(bounds.center.x - half.x, bounds.center.x + half.x);
    const float y = random.range(bounds.center.y - half.y, bounds.center.y + half.y);
    return {x, y};
}
