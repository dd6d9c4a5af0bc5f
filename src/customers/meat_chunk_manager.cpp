/*
 * Carries a feeding from request to landing. ThrowToCustomer stores the request, onUpdate counts
 * down to Release, which launches the chunk, and MoveMeatChunk steps the flight until it lands and
 * FeedTheCustomer starts the eating. The eater reference marks a feeding still owed, and windingUp
 * tells waiting for the release apart from flying.
 */
#include "customers/meat_chunk_manager.h"

#include "customers/customer_movement.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "services/audio_manager.h"

void MeatChunkManager::InstantiateMeatChunk(const std::shared_ptr<fg::Template>& meatChunkPrefab,
                                            glm::vec3 startPosition, glm::vec3 endPosition,
                                            const std::shared_ptr<fg::AudioClip>& throwNoise) {
    AudioManager::PlayOneShot(throwNoise, transform().position());
    if (!meatChunkPrefab) {
        world().log().warning("MeatChunkManager on '" + gameObject().name() + "' has no meat chunk template to throw");
        return;
    }
    fg::GameObject* chunk = world().instantiate(*meatChunkPrefab, startPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    flight.start(chunk, startPosition, endPosition);
}

void MeatChunkManager::ThrowToCustomer(const std::shared_ptr<fg::Template>& meatChunkPrefab, glm::vec3 startPosition,
                                       CustomerMovement& customer, const std::shared_ptr<fg::AudioClip>& throwNoise,
                                       float feedingSeconds) {
    if (windingUp || eater) FeedTheCustomer();  // an earlier feeding is not left hanging
    windingUp = true;
    untilRelease = releaseDelay;
    pendingPrefab = meatChunkPrefab;
    pendingNoise = throwNoise;
    pendingStart = startPosition;
    eater = &customer;
    eatingSeconds = feedingSeconds;
    // With no delay the throw happens within this call; otherwise onUpdate counts it down.
    if (untilRelease <= 0.0f) Release();
}

void MeatChunkManager::onUpdate() {
    if (windingUp) {
        untilRelease -= world().time().deltaTime;
        // Releasing before MoveMeatChunk gives a new chunk its first flight step in the same
        // frame.
        if (untilRelease <= 0.0f) Release();
    }
    MoveMeatChunk();
    flight.setShown(world().activeSceneName() == CustomerMovement::kHubWorld);
}

void MeatChunkManager::Release() {
    windingUp = false;
    CustomerMovement* customer = eater.get();
    // Looked up at the release, not at the request, so the chunk starts where the hand is by then.
    const fg::GameObject* hand = handPath.empty() ? nullptr : world().find(handPath);
    const glm::vec3 from = hand ? hand->transform().position() : pendingStart;
    if (!customer) {
        eater = nullptr;
        return;
    }
    InstantiateMeatChunk(pendingPrefab, from, customer->transform().position(), pendingNoise);
    // Without a chunk no landing will come to start the feeding, so it starts here.
    if (!flight.inFlight()) {
        FeedTheCustomer();
        return;
    }
    // Set after the launch because ThrownFlight::start clears the target; from now on each step
    // re-aims at the customer's current position.
    flight.target = &customer->gameObject();
}

void MeatChunkManager::FeedTheCustomer() {
    windingUp = false;
    if (CustomerMovement* customer = eater.get()) customer->SetFeeding(eatingSeconds);
    // Clearing the reference keeps the same request from feeding the customer again.
    eater = nullptr;
}

void MeatChunkManager::MoveMeatChunk() {
    // A chunk that went away in the air (a scene load) still feeds its customer.
    if (eater && !windingUp && !flight.inFlight()) {
        FeedTheCustomer();
        return;
    }
    // step returns true only on the landing frame, so the sound and the removal happen once per
    // flight.
    if (!flight.step(world().time().deltaTime)) return;
    AudioManager::PlayOneShot(feedingNoise, transform().position());
    world().destroy(flight.current.get(), kRemoveAfterLanding);
    if (eater) FeedTheCustomer();
}
