// The customer manager's place in the queue, kept across restarts: who is served and the
// hunger left. Written beside the player's state; never required (a save without it, or
// with values this content cannot use, starts or goes on as sensibly as it can, saying so).
#include "customers/customer_manager.h"

#include "platform/world.h"
#include "state/game_prefs.h"

#include <algorithm>
#include <string>
#include <type_traits>

namespace {

// The value under `key` when it holds the expected kind; a warning when it holds another.
template <class T>
std::optional<T> storedValue(const fg::PreferenceStore& store, const std::string& key, fg::Log& log) {
    const std::optional<fg::PrefKind> kind = store.kindOf(key);
    if (!kind) return std::nullopt;
    if constexpr (std::is_same_v<T, std::string>) {
        if (*kind == fg::PrefKind::String) return store.getString(key);
        log.warning("CustomerManager: the value under '" + key + "' is not a record name; it is not used");
    } else {
        if (*kind == fg::PrefKind::Int) return store.getInt(key);
        log.warning("CustomerManager: the value under '" + key + "' is not an integer; it is not used");
    }
    return std::nullopt;
}

}  // namespace

void CustomerManager::StoreQueuePlace() const {
    // No store bound (a tool or test world without a save): nothing to keep.
    if (!GamePrefs::BoundStore() || !currentCustomer) return;
    GamePrefs::SetInt(kIndexKey, currCustomerIndex);
    GamePrefs::SetString(kCurrentKey, currentCustomer->name());
    GamePrefs::SetInt(kHungerKey, currentCustomerHunger);
}

bool CustomerManager::RestoreQueuePlace() {
    const fg::PreferenceStore* store = GamePrefs::BoundStore();
    if (!store) return false;
    fg::Log& log = world().log();
    const std::optional<std::int32_t> index = storedValue<std::int32_t>(*store, kIndexKey, log);
    if (!index) return false;
    if (*index < 0) {
        log.warning("CustomerManager: the stored place in the queue (" + std::to_string(*index) + " under '" +
                    kIndexKey + "') is below 0; the first customer comes");
        return false;
    }
    const std::optional<std::string> name = storedValue<std::string>(*store, kCurrentKey, log);
    std::shared_ptr<Customer> record;
    if (name) {
        const auto named = std::find_if(customers.begin(), customers.end(),
                                        [&](const std::shared_ptr<Customer>& c) { return c && c->name() == *name; });
        if (named != customers.end()) record = *named;
    }
    const int count = static_cast<int>(customers.size());
    if (!record) {
        // Past the list, customers are drawn at random: without the name, draw again.
        record = *index < count ? customers[static_cast<std::size_t>(*index)]
                                : customers[static_cast<std::size_t>(world().random().range(0, count))];
        if (name)
            log.warning("CustomerManager: no customer record '" + *name + "' under '" + kCurrentKey + "'; " +
                        (record ? "'" + record->name() + "'" : std::string("nobody")) + " is served instead");
    }
    if (!record) return false;
    currCustomerIndex = *index;
    currentCustomer = record;
    currentCustomerHunger = record->hunger;
    if (const std::optional<std::int32_t> hunger = storedValue<std::int32_t>(*store, kHungerKey, log)) {
        currentCustomerHunger = std::min(*hunger, record->hunger);
        if (*hunger > record->hunger)
            log.warning("CustomerManager: the stored hunger " + std::to_string(*hunger) + " is above " + record->name() +
                        "'s " + std::to_string(record->hunger) + "; it starts from " + std::to_string(record->hunger));
    }
    log.message("CustomerManager: serving " + record->name() + " again (hunger " +
                std::to_string(currentCustomerHunger) + ", " + std::to_string(currCustomerIndex) + " served before)");
    return true;
}

void CustomerManager::SettleRestoredCustomer() {
    // The game stopped during the last feeding of a customer who had had enough: the meat
    // is eaten (and stored as gone), so the reward is owed. Pay it and bring the next one.
    world().log().message("CustomerManager: " + currentCustomer->name() +
                          " had eaten its fill when the game stopped; it pays now");
    AddMoneyToPlayer();
    GetNextCustomer();
}
