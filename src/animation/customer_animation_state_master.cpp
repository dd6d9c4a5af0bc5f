/*
 * Turns the state of the customer's CustomerMovement into named play conditions, which read the
 * reference that onStart() finds.
 */
#include "animation/customer_animation_state_master.h"

#include "platform/game_object.h"
#include "services/magic_book_of_tricks.h"

void CustomerAnimationStateMaster::PopulateConditionDictionary() {
    using State = CustomerMovement::CustomerState;
    auto isIn = [this](State wanted) {
        // The predicate reads Customer when it is called, not when the table is built, so a table
        // made before onStart() works once the reference is set. Until then it throws and the
        // condition counts as not met.
        return [this, wanted] {
            const CustomerMovement* c = Customer.get();
            if (!c) throw MissingReference("no CustomerMovement under '" + gameObject().name() + "'");
            return c->currentState() == wanted;
        };
    };
    Conditions.insert_or_assign("Feeding", isIn(State::Feeding));
    Conditions.insert_or_assign("Entering", isIn(State::Entering));
    Conditions.insert_or_assign("Leaving", isIn(State::Leaving));
}

void CustomerAnimationStateMaster::onStart() {
    fg::Transform& top = MagicBookOfTricks::GetTopLevelParent(transform());
    Customer = top.gameObject().getComponentInChildren<CustomerMovement>();
}
