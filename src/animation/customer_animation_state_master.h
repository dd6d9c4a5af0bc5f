#pragma once
// A customer's state master: its states follow its CustomerMovement's state through the
// conditions "Feeding", "Entering" and "Leaving". An idle customer meets none of them and
// settles on the default state once the running one has ended.
#include "animation/animation_state_master.h"
#include "customers/customer_movement.h"

class CustomerAnimationStateMaster : public AnimationStateMaster {
public:
    // Finds the CustomerMovement from the customer's top-level object down.
    void onStart() override;

    CustomerMovement* customer() const { return Customer.get(); }

protected:
    void PopulateConditionDictionary() override;

private:
    fg::Ref<CustomerMovement> Customer;
};
