#pragma once
// The feeding side of the game: brings customers to the boat one at a time (the editor's
// list in order, then random records), throws the oldest scaled fish to the current one
// on each feeding and takes its value off the customer's hunger, holds the customer for
// the 2-second feeding, and when a feeding ends with the hunger used up throws a bag of
// money back, pays the player, sends the customer off and brings the next. It keeps the
// hunger display inside the customer's object ("name: hunger" and a bar) up to date.
//
// One manager survives scene loads (with the customers it creates, the two throw
// managers and the four position markers, which live on its object); a later copy
// removes its own object when created.
#include "boat/customer_feeder.h"
#include "localization/m_language.h"
#include "customers/customer_movement.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "state/customer.h"
#include "state/fish_item.h"

#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace fg {
class ContentRegistry;
}
class BagOfMoneyManager;
class MeatChunkManager;
class MoneyGainPopup;
class PlayerInventory;
class PlayerStats;

class CustomerManager : public CustomerFeeder {
public:
    static inline fg::Ref<CustomerManager> Instance;

    static constexpr const char* kHubWorld = "Hub World";
    static constexpr float kBellDelay = 1.0f;          // seconds after a customer is brought in
    static constexpr std::int32_t kZeroValueMeat = 30;  // hunger a fish of value 0 takes
    // Chunk templates by the fish's value, bag templates by the record's starting hunger.
    static constexpr std::int32_t kMiddleMeatValue = 120, kLargeMeatValue = 240;
    static constexpr std::int32_t kMiddleBagHunger = 300, kLargeBagHunger = 650;

    // Who is served and how hungry they are survive a restart under these keys, written with
    // each feeding (in the inventory's commit) and with each new customer. A save without
    // them starts with the first record.
    static constexpr const char* kIndexKey = "Customers.Index";      // customers served before
    static constexpr const char* kCurrentKey = "Customers.Current";  // the record's asset name
    static constexpr const char* kHungerKey = "Customers.Hunger";    // hunger left

    std::shared_ptr<fg::AudioClip> bellSound;  // editor-set: rung when a customer is brought in

    // One feeding: ignored during the feeding lock or without scaled fish. The fish taken
    // is saved as gone at once.
    void FeedCurrentCustomer() override;
    // 240 or more: [2]; 120 to 239: [1]; below: [0]. Null when the slot is empty.
    std::shared_ptr<fg::Template> SelectMeatChunk(const FishItem& currentFish) const;
    // By the record's starting hunger: 650 or more: [2]; 300 to 649: [1]; below: [0].
    std::shared_ptr<fg::Template> SelectMoneyBag(const Customer& customer) const;
    // Pays the current record's moneyToGive at once (AddFunds saves).
    void AddMoneyToPlayer();
    // Sends the current customer's object off to the leave point.
    void RemoveCustomer();
    bool InHubWorld() const;

    // Which record comes as customer number `index` (0 for the first) to a player who has
    // bought `upgrades` items in the shop: the listed one while the list lasts and its gear
    // window (gearMin..gearMax) holds the player's upgrades, else a uniform draw among the
    // records whose window holds them (among all records when none does). So hunger and pay
    // grow with the player's gear.
    static std::size_t ChooseCustomer(const std::vector<std::shared_ptr<Customer>>& records, int index, int upgrades,
                                      fg::Random& random);
    // Items bought in the shop: each track's position past its free first entry.
    static int UpgradesOwned();

    // What the dump and tests read.
    const std::vector<std::shared_ptr<Customer>>& records() const { return customers; }
    const std::vector<std::shared_ptr<fg::Template>>& meatChunkTemplates() const { return meatChunkPrefabs; }
    const std::vector<std::shared_ptr<fg::Template>>& moneyBagTemplates() const { return moneyBagPrefabs; }
    const std::shared_ptr<Customer>& current() const { return currentCustomer; }
    std::int32_t hunger() const { return currentCustomerHunger; }
    std::int32_t servedBefore() const { return currCustomerIndex; }
    fg::GameObject* customerObject() const { return instantiatedCustomer.get(); }
    bool feedingLocked() const { return isFeeding; }
    float feedingLockSeconds() const { return feedingTime; }  // how long a feeding locks E
    // Thrown objects in the air now (meat and money).
    int objectsInFlight() const;
    // Their names ("Meat Chunk (large)", "Money Bag (middle)"), the meat first.
    std::vector<std::string> namesInFlight() const;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override { UpdateUI(); }

private:
    friend void registerCustomerTypes(fg::ContentRegistry& registry);

    void InstantiateCurrentCustomer();
    void GetNextCustomer();
    void OnCustomerFeedingComplete();
    void UpdateUI();
    void PlayBellNoise();
    void PlayEntrySound();
    void PlayExitSound();
    CustomerMovement* movement() const;
    // Stored place in the queue (customer_manager_save.cpp).
    void StoreQueuePlace() const;
    bool RestoreQueuePlace();
    void SettleRestoredCustomer();
    glm::vec3 positionOf(const fg::Ref<fg::GameObject>& marker) const;

    std::vector<std::shared_ptr<Customer>> customers;  // editor-set, in order of arrival
    std::shared_ptr<Customer> currentCustomer;
    std::int32_t currentCustomerHunger = 0;  // may go below 0
    std::int32_t currCustomerIndex = 0;       // customers served before the current one
    fg::Ref<fg::GameObject> instantiatedCustomer;
    fg::Ref<PlayerStats> playerStats;
    fg::Ref<PlayerInventory> playerInventory;
    fg::Ref<MeatChunkManager> meatChunkManager;
    fg::Ref<BagOfMoneyManager> bagOfMoneyManager;
    fg::Ref<MoneyGainPopup> moneyGainPopup;  // editor-set, optional: the floating "+N"
    std::vector<std::shared_ptr<fg::Template>> meatChunkPrefabs;  // editor-set: small, middle, large
    std::vector<std::shared_ptr<fg::Template>> moneyBagPrefabs;   // editor-set: small, middle, large
    fg::Ref<fg::GameObject> meatStartPos;      // editor-set: the boat's throwing point
    fg::Ref<fg::GameObject> feedingPos;        // editor-set: where a customer is fed
    fg::Ref<fg::GameObject> customerStartPos;  // editor-set: where a customer appears
    fg::Ref<fg::GameObject> customerEndPos;    // editor-set: where a customer walks off to
    fg::Ref<fg::Canvas> hungerCanvas;
    fg::Ref<fg::Text> hungerText;
    fg::Ref<fg::Slider> hungerSlider;
    bool isFeeding = false;
    float feedingTime = 2.0f;  // seconds a customer feeds after each throw
    fg::Ref<CustomerMovement> subscribedMovement;  // the customer our handler is registered with

    // The hunger label is rebuilt only when what it shows changes.
    std::int32_t shownHunger_ = -1;
    std::optional<MLanguage> shownLanguage_;
    const Customer* shownCustomer_ = nullptr;
};
