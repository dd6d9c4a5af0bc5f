/*
 * Makes a bag from a template, hands it to the flight and steps that flight on each update until
 * it reports the landing, when the drop sound plays and the bag is scheduled for removal. The
 * throw sound comes before the template check, so it plays even when nothing flies.
 */
#include "customers/bag_of_money_manager.h"

#include "customers/customer_movement.h"
#include "platform/world.h"
#include "services/audio_manager.h"

void BagOfMoneyManager::InstantiateBagOfMoney(const std::shared_ptr<fg::Template>& bagOfMoneyPrefab,
                                              glm::vec3 endPosition, glm::vec3 startPosition) {
    AudioManager::PlayOneShot(throwNoise, transform().position());
    if (!bagOfMoneyPrefab) {
        world().log().warning("BagOfMoneyManager on '" + gameObject().name() + "' has no money bag template to throw");
        return;
    }
    fg::GameObject* bag = world().instantiate(*bagOfMoneyPrefab, startPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    flight.start(bag, startPosition, endPosition);
}

void BagOfMoneyManager::MoveBagOfMoney() {
    if (!flight.step(world().time().deltaTime)) return;
    AudioManager::PlayOneShot(moneyDropNoise, transform().position());
    world().destroy(flight.current.get(), kRemoveAfterLanding);
}

void BagOfMoneyManager::onUpdate() {
    MoveBagOfMoney();
    // The step above runs in whichever scene is active, so a hidden bag still lands on time.
    flight.setShown(world().activeSceneName() == CustomerMovement::kHubWorld);
}
