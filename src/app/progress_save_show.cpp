/*
 * Prints the play-in-progress part of a save and adds a line to the caller's list for each stored
 * value it cannot use. showProgress goes over the given keys twice, for the fish worths and later
 * for the keys kept aside, with the customer in between. The helpers dereference
 * GamePrefs::BoundStore(), so a store must be bound before the call. Report text goes to the
 * stream at once, while problems are only collected, so one bad value does not stop the rest.
 */
#include "app/progress_save_show.h"

#include "customers/customer_manager.h"
#include "state/game_prefs.h"

#include <optional>

namespace fg::app {

namespace {

bool endsWith(const std::string& text, const std::string& suffix) {
    // The size test comes first because the subtraction is unsigned: for a text shorter than the
    // suffix it would wrap and compare would throw.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string joined(const codec::StringList& items) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : ", ") + item.value_or("(none: the kind's value)");
    return text.empty() ? "none" : text;
}

void showWorths(std::ostream& out, const std::string& key, std::vector<std::string>& problems) {
    // The key must end in ".values", which showProgress has checked: "a.scaledFish.values" gives
    // "a.scaledFish", the list these worths belong to.
    const std::string listKey = key.substr(0, key.size() - std::string(".values").size());
    out << "Scaled fish worths (" << key << "): ";
    const PreferenceStore& store = *GamePrefs::BoundStore();
    if (store.kindOf(key) != PrefKind::String) {
        out << "unreadable (not a stored list)\n";
        problems.push_back("key '" + key + "' is not a stored list");
        return;
    }
    try {
        const std::optional<codec::StringList> worths = GamePrefs::GetObj<codec::StringList>(key, codec::StringList{});
        const codec::StringList entries = worths.value_or(codec::StringList{});
        out << joined(entries);
        std::optional<codec::StringList> names;
        // Caught separately, since the outer handler would call the worths unreadable after they
        // were already printed. The names then stay empty and the count comparison is skipped.
        try {
            names = GamePrefs::GetObj<codec::StringList>(listKey, codec::StringList{});
        } catch (const codec::CodecError&) {
            // The list's own line reports it.
        }
        if (names && names->size() != entries.size())
            out << " (for " << entries.size() << " fish, but the list holds " << names->size()
                << ": the game gives every fish its kind's value)";
        out << "\n";
    } catch (const codec::CodecError& e) {
        out << "unreadable\n";
        problems.push_back(e.what());
    }
}

void showCustomer(std::ostream& out, std::vector<std::string>& problems) {
    const PreferenceStore& store = *GamePrefs::BoundStore();
    // The index alone decides whether a customer was saved; without it a stored name or hunger is
    // not looked at.
    const std::optional<PrefKind> indexKind = store.kindOf(CustomerManager::kIndexKey);
    if (!indexKind) {
        out << "Customer: the first one (nothing saved yet)\n";
        return;
    }
    // An absent key is not a wrong kind: it returns false and adds no problem.
    const auto wrongKind = [&](const char* key, PrefKind expected) {
        const std::optional<PrefKind> kind = store.kindOf(key);
        if (!kind || *kind == expected) return false;
        problems.push_back("key '" + std::string(key) + "' is not " +
                           (expected == PrefKind::String ? "a record name" : "an integer"));
        return true;
    };
    // All three keys are checked before anything is printed, so a bad name or hunger is still
    // recorded when a bad index ends the function early.
    const bool badIndex = wrongKind(CustomerManager::kIndexKey, PrefKind::Int);
    const bool badName = wrongKind(CustomerManager::kCurrentKey, PrefKind::String);
    const bool badHunger = wrongKind(CustomerManager::kHungerKey, PrefKind::Int);
    const std::optional<std::string> name = store.getString(CustomerManager::kCurrentKey);
    const std::optional<std::int32_t> hunger = store.getInt(CustomerManager::kHungerKey);
    out << "Customer (" << CustomerManager::kIndexKey << ", " << CustomerManager::kCurrentKey << ", "
        << CustomerManager::kHungerKey << "): ";
    if (badIndex) {
        out << "unreadable (the place in the queue is not an integer: the first one comes)\n";
        return;
    }
    out << name.value_or(badName ? "unreadable" : "not named") << ", " << *store.getInt(CustomerManager::kIndexKey)
        << " served before, hunger " << (hunger ? std::to_string(*hunger) : badHunger ? "unreadable" : "not saved")
        << "\n";
}

}  // namespace

void showProgress(std::ostream& out, const std::vector<std::string>& keys, std::vector<std::string>& problems) {
    for (const std::string& key : keys)
        if (endsWith(key, ".scaledFish.values")) showWorths(out, key, problems);
    showCustomer(out, problems);
    for (const std::string& key : keys)
        if (key.find(".unknown") != std::string::npos)
            out << "Kept aside: a fish list (or its worths) naming fish kinds this game does not know, under " << key
                << "\n";
}

}  // namespace fg::app
