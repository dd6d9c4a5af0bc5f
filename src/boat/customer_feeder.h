#pragma once
// What feeding on the deck asks of the customer queue: serve the current customer. The
// customer manager implements it, so the boat does not depend on the customers' code;
// a scene without one simply has nobody to feed.
#include "platform/component.h"

class CustomerFeeder : public fg::Component {
public:
    // Throws the oldest scaled fish to the customer being served.
    virtual void FeedCurrentCustomer() = 0;
};
