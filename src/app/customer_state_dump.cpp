/*
 * Reports the customer being served, the thrown objects and the customers on the scene. The
 * record, its object and the flight totals come from CustomerManager, with null, 0 or an empty
 * list when there is none. The drawn flights and the customer count come from searching the world,
 * so they do not depend on the manager.
 */
#include "app/customer_state_dump.h"

#include "customers/bag_of_money_manager.h"
#include "customers/customer_manager.h"
#include "customers/meat_chunk_manager.h"
#include "customers/customer_movement.h"
#include "platform/world.h"

namespace fg::app {

void addCustomerState(World& world, Json& dump) {
    const CustomerManager* manager = CustomerManager::Instance.get();
    const Customer* record = manager ? manager->current().get() : nullptr;
    if (!record) {
        dump["customer"] = nullptr;
    } else {
        const GameObject* object = manager->customerObject();
        const CustomerMovement* movement = object ? object->getComponent<CustomerMovement>() : nullptr;
        // A record without an object stands nowhere: it waits, idle.
        const auto state = movement ? movement->currentState() : CustomerMovement::CustomerState::Idle;
        dump["customer"] = {{"name", record->name()},
                            {"hunger", manager->hunger()},
                            {"state", customerStateName(state)},
                            {"index", manager->servedBefore()}};
    }
    // Asked for separately from the record: a record without an object gives a filled "customer"
    // but a null "customerX".
    const GameObject* served = manager ? manager->customerObject() : nullptr;
    dump["customerX"] = served ? Json(served->transform().position().x) : Json(nullptr);
    dump["flying"] = manager ? manager->objectsInFlight() : 0;
    dump["flyingNames"] = manager ? manager->namesInFlight() : std::vector<std::string>{};
    // Summed over both kinds of thrower; a flight counts only while it is in the air and shown, so
    // two in flight with one hidden give 1.
    int drawn = 0;  // of those in the air, the ones the player sees
    for (const MeatChunkManager* meat : world.findObjectsOfType<MeatChunkManager>(true))
        if (meat->currentFlight().inFlight() && meat->currentFlight().shownNow()) ++drawn;
    for (const BagOfMoneyManager* bags : world.findObjectsOfType<BagOfMoneyManager>(true))
        if (bags->currentFlight().inFlight() && bags->currentFlight().shownNow()) ++drawn;
    dump["flyingShown"] = drawn;
    int present = 0;  // the one being served, and any still walking off
    for (const CustomerMovement* m : world.findObjectsOfType<CustomerMovement>(true))
        if (!m->gameObject().destroyRequested()) ++present;
    dump["customerObjects"] = present;
}

}  // namespace fg::app
