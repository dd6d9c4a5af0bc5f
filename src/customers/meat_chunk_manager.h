#pragma once
// Throws a meat chunk from the boat's throwing point to the customer each feeding: the
// chunk flies a 1-second arc (ThrownFlight), and is removed 0.2 s after it lands. The
// throw sound comes with each throw (the customer's own); the landing sound is this
// manager's. Both play at the manager's position, not at the chunk.
//
// A feeding throw (ThrowToCustomer) waits for the cook's throw to reach its release
// frame, leaves from the cook's hand when one is named, follows the customer it is for,
// and starts that customer's feeding when it lands: the customer chews what it caught.
#include "customers/thrown_flight.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/object.h"

#include <memory>
#include <string>

namespace fg {
class ContentRegistry;
}
class CustomerMovement;

class MeatChunkManager : public fg::Component {
public:
    static constexpr float kRemoveAfterLanding = 0.2f;  // seconds

    float releaseDelay = 0.0f;  // seconds from the feeding to the throw's release (editor-set)
    std::string handPath;       // the object the meat leaves from, if any (editor-set)

    // Plays `throwNoise`, creates the chunk at `startPosition` and flies it to
    // `endPosition`. A missing template is logged and nothing flies.
    void InstantiateMeatChunk(const std::shared_ptr<fg::Template>& meatChunkPrefab, glm::vec3 startPosition,
                              glm::vec3 endPosition, const std::shared_ptr<fg::AudioClip>& throwNoise);
    // A feeding: after releaseDelay the chunk is thrown (from the hand, else from
    // `startPosition`) at `customer`, whose feeding of `feedingSeconds` starts when it
    // lands, or at the release when no chunk can fly.
    void ThrowToCustomer(const std::shared_ptr<fg::Template>& meatChunkPrefab, glm::vec3 startPosition,
                         CustomerMovement& customer, const std::shared_ptr<fg::AudioClip>& throwNoise,
                         float feedingSeconds);

    bool isFlying() const { return flight.inFlight(); }
    // A feeding throw is waiting for its release.
    bool isWindingUp() const { return windingUp; }
    fg::GameObject* currentMeatChunk() const { return flight.current.get(); }
    const ThrownFlight& currentFlight() const { return flight; }

    void onUpdate() override;

private:
    friend void registerCustomerTypes(fg::ContentRegistry& registry);

    void MoveMeatChunk();
    void Release();
    void FeedTheCustomer();

    ThrownFlight flight;
    std::shared_ptr<fg::AudioClip> feedingNoise;  // the landing sound (content may leave it out)

    // The feeding throw under way.
    bool windingUp = false;
    float untilRelease = 0.0f;
    std::shared_ptr<fg::Template> pendingPrefab;
    std::shared_ptr<fg::AudioClip> pendingNoise;
    glm::vec3 pendingStart{0.0f};
    fg::Ref<CustomerMovement> eater;
    float eatingSeconds = 0.0f;
};
