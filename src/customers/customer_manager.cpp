/*
 * Runs the customers at the boat as a cycle: one is brought in, fed a scaled fish at a time under
 * the isFeeding lock, and once satisfied it is paid for, sent off and replaced by the next record.
 * Hunger drops at the throw, but whether the customer is satisfied is decided only when the
 * feeding ends, as reported by its movement or by a timer. onStart has to find the other managers
 * and restore or choose a record before feeding can work. The queue place is stored with each
 * feeding and each new customer.
 */
#include "customers/customer_manager.h"

#include "customers/bag_of_money_manager.h"
#include "customers/meat_chunk_manager.h"
#include "customers/money_gain_popup.h"
#include "localization/language_selector.h"
#include "localization/localizor.h"
#include "platform/world.h"
#include "services/audio_manager.h"
#include "services/clamped_int.h"
#include "services/surviving_instance.h"
#include "shop/shop_manager.h"
#include "state/player_inventory.h"
#include "state/player_stats.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace {

// An index past the end gives null, so a short editor list acts like an empty slot.
std::shared_ptr<fg::Template> slot(const std::vector<std::shared_ptr<fg::Template>>& templates, std::size_t index) {
    return index < templates.size() ? templates[index] : nullptr;
}

// A component on the manager's own object or below it, else anywhere in the scene.
template <class T>
T* findNear(const fg::Component& self) {
    if (T* own = self.gameObject().getComponentInChildren<T>(true)) return own;
    return self.world().findObjectOfType<T>(true);
}

}  // namespace

void CustomerManager::onCreate() { claimSurvivingInstance(*this, Instance); }

void CustomerManager::onStart() {
    playerStats = PlayerStats::Instance.get() ? PlayerStats::Instance.get() : world().findObjectOfType<PlayerStats>();
    playerInventory = PlayerInventory::Instance.get() ? PlayerInventory::Instance.get()
                                                      : world().findObjectOfType<PlayerInventory>();
    meatChunkManager = findNear<MeatChunkManager>(*this);
    bagOfMoneyManager = findNear<BagOfMoneyManager>(*this);
    // With no records currentCustomer stays null, which makes FeedCurrentCustomer and UpdateUI
    // return early.
    if (customers.empty()) {
        world().log().error("CustomerManager on '" + gameObject().name() +
                            "' has no customer records in 'customers'; nobody comes to the boat");
        return;
    }
    // A missing object is logged but does not stop the start: the code that uses it later checks
    // the reference and skips just that part.
    if (!playerStats) world().log().error("CustomerManager found no PlayerStats; satisfied customers cannot pay");
    if (!playerInventory) world().log().error("CustomerManager found no PlayerInventory; nobody can be fed");
    if (!meatChunkManager) world().log().error("CustomerManager found no MeatChunkManager; feedings throw no meat");
    if (!bagOfMoneyManager) world().log().error("CustomerManager found no BagOfMoneyManager; customers pay without a bag");
    const std::pair<const char*, const fg::Ref<fg::GameObject>*> markers[] = {
        {"meatStartPos", &meatStartPos}, {"feedingPos", &feedingPos},
        {"customerStartPos", &customerStartPos}, {"customerEndPos", &customerEndPos}};
    for (const auto& [field, marker] : markers)
        if (!*marker)
            world().log().error("CustomerManager on '" + gameObject().name() + "' has no marker in '" + field +
                                "'; its own position stands in");
    // Without a stored place the queue starts at the first record with its full hunger. A restored
    // hunger of 0 or less means the last feeding was stored but the run ended before the customer
    // was paid for and replaced, so it is settled rather than brought in to be fed again.
    if (!RestoreQueuePlace()) {
        currentCustomer = customers.front();
        currentCustomerHunger = currentCustomer ? currentCustomer->hunger : 0;
    } else if (currentCustomerHunger <= 0) {
        SettleRestoredCustomer();
        return;
    }
    InstantiateCurrentCustomer();
}

void CustomerManager::InstantiateCurrentCustomer() {
    // Scheduled ahead of the checks below, so it is set even when no customer object gets made.
    invoke("PlayBellNoise", kBellDelay);
    // Nobody stands at the boat for this record: forget the previous customer, so
    // feeding neither stops it on its way out nor shows this record on its label.
    auto nobody = [this] {
        instantiatedCustomer = nullptr;
        hungerCanvas = nullptr;
        hungerText = nullptr;
        hungerSlider = nullptr;
    };
    if (!currentCustomer || !currentCustomer->customer_prefab) {
        world().log().warning("Customer prefab is null.");
        nobody();
        return;
    }
    fg::GameObject* customer = nullptr;
    try {
        customer = world().instantiate(*currentCustomer->customer_prefab, positionOf(customerStartPos),
                                       glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    } catch (const fg::ContentError& e) {
        // Broken content (a clip, a template) ends the game naming the file, as it does
        // when the boat scene itself cannot be built: an invisible customer would be fed.
        world().log().error(std::string("The customer cannot be made: ") + e.what());
        world().failRun(e.what());
        nobody();
        return;
    }
    instantiatedCustomer = customer;
    // The manager outlives scene loads and keeps pointing at this object, so the customer has to
    // outlive them too.
    world().markToSurvive(customer);

    hungerCanvas = customer->getComponentInChildren<fg::Canvas>();
    hungerText = nullptr;
    hungerSlider = nullptr;
    if (fg::Canvas* canvas = hungerCanvas.get()) {
        hungerText = canvas->gameObject().getComponentInChildren<fg::Text>();
        hungerSlider = canvas->gameObject().getComponentInChildren<fg::Slider>();
    }
    shownCustomer_ = nullptr;  // a new label to fill

    if (CustomerMovement* m = customer->getComponent<CustomerMovement>()) {
        // Both targets are set before the customer is told to enter, so its movement never starts
        // without them.
        m->SetFeedingPos(positionOf(feedingPos));
        m->SetLeavePos(positionOf(customerEndPos));
        m->SetEntering();
    }
    PlayEntrySound();
}

void CustomerManager::FeedCurrentCustomer() {
    // The lock holds from the throw until OnCustomerFeedingComplete; without it a second request
    // would use up another fish during the same feeding.
    if (isFeeding || !currentCustomer) return;
    PlayerInventory* inventory = playerInventory.get();
    std::shared_ptr<FishItem> fish = inventory ? inventory->getNextScaledFish() : nullptr;
    if (!fish) return;
    // Hunger may pass below 0 and the surplus is not carried over: 100 left and a fish of 120
    // gives -20, and the next customer starts at its own record's hunger. This has to come before
    // StoreQueuePlace, which would otherwise store the old hunger.
    currentCustomerHunger = ClampedSub(currentCustomerHunger, fish->value == 0 ? kZeroValueMeat : fish->value);
    // The fish is eaten for good, and the hunger it took goes to disk in the same commit:
    // a restart brings back neither the meat nor the hunger it stilled.
    StoreQueuePlace();
    inventory->Save();

    MeatChunkManager* meat = meatChunkManager.get();
    // Without a movement component there is no customer to aim at, so the meat is thrown at once
    // to the fixed feeding marker.
    CustomerMovement* m = movement();
    if (meat && !m)
        meat->InstantiateMeatChunk(SelectMeatChunk(*fish), positionOf(meatStartPos), positionOf(feedingPos),
                                   currentCustomer->feeding);
    // Set before the feeding is started below, so the handler that clears it cannot run first and
    // leave the lock closed.
    isFeeding = true;

    if (m) {
        // The handler is added once per customer object, not once per throw, so that one finished
        // feeding does not pay and advance the queue several times.
        if (subscribedMovement.get() != m) {
            m->OnFeedingComplete.add(fg::Delegate<void()>::bind<&CustomerManager::OnCustomerFeedingComplete>(this));
            subscribedMovement = m;
        }
        // The customer eats from when the meat reaches it, thrown at the cook's release.
        if (meat)
            meat->ThrowToCustomer(SelectMeatChunk(*fish), positionOf(meatStartPos), *m, currentCustomer->feeding,
                                  feedingTime);
        else
            m->SetFeeding(feedingTime);
    } else {
        // No customer object to time the feeding: time it here, or the lock would never open.
        invoke("OnCustomerFeedingComplete", feedingTime);
    }
}

std::shared_ptr<fg::Template> CustomerManager::SelectMeatChunk(const FishItem& currentFish) const {
    // Tested from the highest threshold down; in the other order a fish of 240 would already match
    // the middle one.
    if (currentFish.value >= kLargeMeatValue) return slot(meatChunkPrefabs, 2);
    if (currentFish.value >= kMiddleMeatValue) return slot(meatChunkPrefabs, 1);
    return slot(meatChunkPrefabs, 0);
}

std::shared_ptr<fg::Template> CustomerManager::SelectMoneyBag(const Customer& customer) const {
    // Reads the record's starting hunger, because the hunger left is 0 or less whenever a bag is
    // thrown.
    if (customer.hunger >= kLargeBagHunger) return slot(moneyBagPrefabs, 2);
    if (customer.hunger >= kMiddleBagHunger) return slot(moneyBagPrefabs, 1);
    return slot(moneyBagPrefabs, 0);
}

void CustomerManager::OnCustomerFeedingComplete() {
    isFeeding = false;
    // A customer still hungry stays where it is, with the lock open for the next throw.
    if (currentCustomerHunger > 0) return;
    // The bag, exit sound, payment and removal all use the current record or its object, so they
    // must run before GetNextCustomer replaces both. The end position is passed first: the bag
    // flies from the feeding marker to the boat's throwing point.
    if (BagOfMoneyManager* bags = bagOfMoneyManager.get())
        bags->InstantiateBagOfMoney(SelectMoneyBag(*currentCustomer), positionOf(meatStartPos), positionOf(feedingPos));
    PlayExitSound();
    AddMoneyToPlayer();
    RemoveCustomer();
    GetNextCustomer();
}

void CustomerManager::AddMoneyToPlayer() {
    if (!currentCustomer) return;
    if (PlayerStats* stats = playerStats.get()) stats->AddFunds(static_cast<float>(currentCustomer->moneyToGive));
    if (MoneyGainPopup* popup = moneyGainPopup.get()) popup->Show(currentCustomer->moneyToGive, positionOf(feedingPos));
}

void CustomerManager::RemoveCustomer() {
    fg::GameObject* customer = instantiatedCustomer.get();
    // An object already marked for destruction may still be reachable through the reference, so it
    // is treated as gone.
    if (!customer || customer->destroyRequested()) {
        world().log().warning("No instantiated customer found to remove.");
        return;
    }
    // Its hunger is done with: the label would otherwise ride off showing a stale number.
    if (fg::Canvas* canvas = hungerCanvas.get()) canvas->setEnabled(false);
    if (CustomerMovement* m = customer->getComponent<CustomerMovement>()) m->SetLeaving();
    else world().destroy(customer);  // it cannot walk off, and must not stand there forever
}

// Needs at least one record, since an empty list has no valid index to return; GetNextCustomer
// checks this before calling.
std::size_t CustomerManager::ChooseCustomer(const std::vector<std::shared_ptr<Customer>>& records, int index,
                                            int upgrades, fg::Random& random) {
    // Both ends of the window count: gearMin 2 and gearMax 4 fit 2, 3 and 4 upgrades. A null
    // record never fits.
    const auto fits = [upgrades](const std::shared_ptr<Customer>& c) {
        return c && c->gearMin <= upgrades && upgrades <= c->gearMax;
    };
    const int count = static_cast<int>(records.size());
    if (index >= 0 && index < count && fits(records[static_cast<std::size_t>(index)])) return static_cast<std::size_t>(index);
    const int fitting = static_cast<int>(std::count_if(records.begin(), records.end(), fits));
    // With no fitting record the draw covers the whole list, null entries included, so the caller
    // must cope with a null customer.
    if (fitting == 0) return static_cast<std::size_t>(random.range(0, count));
    // Picks the n-th fitting record, counting from 0. If records 1, 3 and 4 fit and pick is 1,
    // record 1 lowers it to 0 and record 3 is returned; records that do not fit leave pick
    // unchanged.
    int pick = random.range(0, fitting);
    for (std::size_t i = 0; i < records.size(); ++i)
        if (fits(records[i]) && pick-- == 0) return i;
    return 0;  // not reached: `pick` is below the number of fitting records
}

int CustomerManager::UpgradesOwned() {
    const ShopManager* shop = ShopManager::Instance.get();
    if (!shop) return 0;
    // Indexes of 0 and 1 both count as nothing bought, so tracks at 3, 1 and 0 give 2 + 0 + 0 = 2
    // upgrades.
    const auto bought = [](std::int32_t index) { return std::max(0, index - 1); };
    return bought(shop->currentHookUpgradeIndex) + bought(shop->currentRodUpgradeIndex) +
           bought(shop->currentKnifeUpgradeIndex);
}

void CustomerManager::GetNextCustomer() {
    // Advanced before the choice, so after the first customer record 1 is tried. Past the end of
    // the list the index keeps growing, and that is what turns the choice into a random draw.
    ++currCustomerIndex;
    if (customers.empty()) return;
    currentCustomer = customers[ChooseCustomer(customers, currCustomerIndex, UpgradesOwned(), world().random())];
    currentCustomerHunger = currentCustomer ? currentCustomer->hunger : 0;
    // Pending with the payment just made: both reach the disk in the frame's commit.
    StoreQueuePlace();
    InstantiateCurrentCustomer();
}

void CustomerManager::UpdateUI() {
    fg::Canvas* canvas = hungerCanvas.get();
    fg::Text* text = hungerText.get();
    fg::Slider* slider = hungerSlider.get();
    if (!canvas || !text || !slider || !currentCustomer) return;
    // Customers outlive scene loads, so their label has to be hidden while another scene is
    // active.
    if (!InHubWorld()) {
        if (canvas->enabled()) canvas->setEnabled(false);
        return;
    }
    // This does not bring back a departing customer's label: by then GetNextCustomer has pointed
    // hungerCanvas at the new customer or cleared it.
    if (!canvas->enabled()) canvas->setEnabled(true);
    // An overfed customer at -20 shows 0 during its last feeding.
    const std::int32_t h = std::max(currentCustomerHunger, 0);
    const std::optional<MLanguage> language = LanguageSelector::CurrentLanguage();
    // The language is compared as well, so switching it rewrites the name even while the hunger
    // stands still.
    if (h != shownHunger_ || language != shownLanguage_ || currentCustomer.get() != shownCustomer_) {
        const std::optional<std::string> name = Localizor::GetLoc(currentCustomer->customer_name, true);
        text->setText(fmt::format("{0}: {1}", name.value_or(""), h));
        shownHunger_ = h;
        shownLanguage_ = language;
        shownCustomer_ = currentCustomer.get();
    }
    // The bar is measured against the record's starting hunger: 120 left of 300 fills 120 out of
    // 300.
    slider->setMaxValue(static_cast<float>(currentCustomer->hunger));
    slider->setValue(static_cast<float>(h));
}

bool CustomerManager::InHubWorld() const { return world().activeSceneName() == kHubWorld; }

void CustomerManager::PlayBellNoise() { AudioManager::PlayOneShot(bellSound, transform().position()); }

void CustomerManager::PlayEntrySound() {
    // Index 0 is the very first customer, who arrives without an entry sound; a restored customer
    // with a higher index does get one.
    if (currCustomerIndex != 0 && currentCustomer) AudioManager::PlayOneShot(currentCustomer->entrySound, transform().position());
}

void CustomerManager::PlayExitSound() {
    if (currentCustomer) AudioManager::PlayOneShot(currentCustomer->exitSound, transform().position());
}

int CustomerManager::objectsInFlight() const {
    const MeatChunkManager* meat = meatChunkManager.get();
    const BagOfMoneyManager* bags = bagOfMoneyManager.get();
    // Each manager adds at most one, so the result runs from 0 to 2.
    return (meat && meat->isFlying() ? 1 : 0) + (bags && bags->isFlying() ? 1 : 0);
}

std::vector<std::string> CustomerManager::namesInFlight() const {
    std::vector<std::string> names;
    const MeatChunkManager* meat = meatChunkManager.get();
    const BagOfMoneyManager* bags = bagOfMoneyManager.get();
    // The name is read only while the manager reports a flight, as its current object may be null
    // otherwise.
    if (meat && meat->isFlying()) names.push_back(meat->currentMeatChunk()->name());
    if (bags && bags->isFlying()) names.push_back(bags->currentBagOfMoney()->name());
    return names;
}

CustomerMovement* CustomerManager::movement() const {
    // Null both when nobody stands at the boat and when the object has no movement;
    // FeedCurrentCustomer then times the feeding itself.
    fg::GameObject* customer = instantiatedCustomer.get();
    return customer ? customer->getComponent<CustomerMovement>() : nullptr;
}

glm::vec3 CustomerManager::positionOf(const fg::Ref<fg::GameObject>& marker) const {
    const fg::GameObject* m = marker.get();
    // An unset marker falls back to the manager's own position, so throws and arrivals still have
    // a place to use.
    return m ? m->transform().position() : transform().position();
}
