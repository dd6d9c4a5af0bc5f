#pragma once
// A customer kind: who comes to the boat, how hungry, and what they pay.
#include "platform/assets.h"
#include "platform/audio.h"

#include <cstdint>
#include <memory>
#include <string>

class Customer : public fg::Record {
public:
    std::string customer_name;                     // localization key of the name
    std::shared_ptr<fg::Template> customer_prefab;  // the customer's scene object
    std::int32_t hunger = 1000;       // starting hunger; each meat's value is taken off it
    std::int32_t moneyToGive = 100;   // paid to the player when fed
    std::shared_ptr<fg::AudioClip> entrySound;
    std::shared_ptr<fg::AudioClip> exitSound;
    std::shared_ptr<fg::AudioClip> feeding;  // a meat chunk thrown to this customer
    // Once the list of customers is used up, this one comes only while the player owns
    // between gearMin and gearMax upgrades bought in the shop (both included).
    std::int32_t gearMin = 0;
    std::int32_t gearMax = 1000;
};
