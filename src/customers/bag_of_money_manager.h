#pragma once
// Throws a bag of money back from a satisfied customer to the boat: the throw sound, a
// 1-second arc (ThrownFlight), the money-drop sound on landing (both at the manager's
// position), and the bag removed 0.2 s after it lands. A bag thrown while another scene
// is shown (the player is scaling) is not drawn there.
#include "customers/thrown_flight.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/component.h"

#include <memory>

namespace fg {
class ContentRegistry;
}

class BagOfMoneyManager : public fg::Component {
public:
    static constexpr float kRemoveAfterLanding = 0.2f;  // seconds

    // Note the order: the end position first. A missing template is logged and nothing flies.
    void InstantiateBagOfMoney(const std::shared_ptr<fg::Template>& bagOfMoneyPrefab, glm::vec3 endPosition,
                               glm::vec3 startPosition);

    bool isFlying() const { return flight.inFlight(); }
    fg::GameObject* currentBagOfMoney() const { return flight.current.get(); }
    const ThrownFlight& currentFlight() const { return flight; }

    void onUpdate() override;

private:
    friend void registerCustomerTypes(fg::ContentRegistry& registry);

    void MoveBagOfMoney();

    ThrownFlight flight;
    std::shared_ptr<fg::AudioClip> moneyDropNoise;  // editor-set: played on landing
    std::shared_ptr<fg::AudioClip> throwNoise;      // editor-set: played on the throw
};
