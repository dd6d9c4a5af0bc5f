/*
 * Starts a chunk's flight on each throw and advances it every frame until the landing, which
 * triggers the second sound and the delayed removal.
 */
#include "customers/meat_chunk_manager.h"

#include "platform/world.h"
#include "services/audio_manager.h"

void MeatChunkManager::InstantiateMeatChunk(const std::shared_ptr<fg::Template>& meatChunkPrefab,
                                            glm::vec3 startPosition, glm::vec3 endPosition,
                                            const std::shared_ptr<fg::AudioClip>& throwNoise) {
    // Played before the template check, so a throw without a template is still heard.
    AudioManager::PlayOneShot(throwNoise, transform().position());
    if (!meatChunkPrefab) {
        world().log().warning("MeatChunkManager on '" + gameObject().name() + "' has no meat chunk template to throw");
        return;
    }
    fg::GameObject* chunk = world().instantiate(*meatChunkPrefab, startPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    flight.start(chunk, startPosition, endPosition);
}

void MeatChunkManager::MoveMeatChunk() {
    // True for a single frame per flight, so the sound and the removal happen once.
    if (!flight.step(world().time().deltaTime)) return;
    AudioManager::PlayOneShot(feedingNoise, transform().position());
    world().destroy(flight.current.get(), kRemoveAfterLanding);
}
