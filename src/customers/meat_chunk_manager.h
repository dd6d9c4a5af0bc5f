#pragma once
// Throws a meat chunk from the boat's throwing point to the customer each feeding: the
// chunk flies a 1-second arc (ThrownFlight), and is removed 0.2 s after it lands. The
// throw sound comes with each throw (the customer's own); the landing sound is this
// manager's. Both play at the manager's position, not at the chunk.
#include "customers/thrown_flight.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/component.h"

#include <memory>

namespace fg {
class ContentRegistry;
}

class MeatChunkManager : public fg::Component {
public:
    static constexpr float kRemoveAfterLanding = 0.2f;  // seconds

    // Plays `throwNoise`, creates the chunk at `startPosition` and flies it to
    // `endPosition`. A missing template is logged and nothing flies.
    void InstantiateMeatChunk(const std::shared_ptr<fg::Template>& meatChunkPrefab, glm::vec3 startPosition,
                              glm::vec3 endPosition, const std::shared_ptr<fg::AudioClip>& throwNoise);

    bool isFlying() const { return flight.inFlight(); }
    fg::GameObject* currentMeatChunk() const { return flight.current.get(); }
    const ThrownFlight& currentFlight() const { return flight; }

    void onUpdate() override { MoveMeatChunk(); }

private:
    friend void registerCustomerTypes(fg::ContentRegistry& registry);

    void MoveMeatChunk();

    ThrownFlight flight;
    std::shared_ptr<fg::AudioClip> feedingNoise;  // the landing sound (content may leave it out)
};
