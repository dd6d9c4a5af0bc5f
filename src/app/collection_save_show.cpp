/*
 * Lists the bound store's collection entries as text, one line per fish. A first pass over the
 * keys sorts them into fish names and leftovers; a second reads each fish's two values back
 * through readAs(), which tells absent, unreadable and integer values apart.
 */
#include "app/collection_save_show.h"

#include "collection/fish_collection.h"
#include "settings/stored_setting_kinds.h"
#include "state/game_prefs.h"

#include <set>
#include <string>
#include <vector>

namespace fg::app {

namespace {

constexpr std::string_view kPrefix = "Collection.";

bool endsWith(std::string_view s, std::string_view tail) {
    // The size test must come first: the subtraction is unsigned and would wrap for a tail longer
    // than the string.
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// How the game reads a count or best worth stored under `key`.
std::string readAs(const std::string& key, const char* what) {
    // Dereferenced unchecked, so callers must have made sure that a store is bound, as
    // showCollection() does.
    const fg::PreferenceStore& store = *GamePrefs::BoundStore();
    // Empty means no such key; the caller puts its own wording in place.
    if (!store.hasKey(key)) return "";
    if (const std::optional<std::int32_t> v = store.getInt(key)) {
        if (std::string(what) == "caught" && *v < 0) return "caught none (stored " + std::to_string(*v) + ")";
        return std::string(what) + " " + std::to_string(*v);
    }
    return std::string(what) + " unreadable (stored " + StoredValueText(key) + ", not an integer)";
}

}  // namespace

void showCollection(std::ostream& out) {
    const fg::PreferenceStore* store = GamePrefs::BoundStore();
    if (!store) return;
    // A set, so a fish with both keys is listed once, in name order.
    std::set<std::string> fish;
    std::vector<std::string> others;
    for (const std::string& key : store->keys()) {
        if (key.compare(0, kPrefix.size(), kPrefix) != 0) continue;
        const std::string rest = key.substr(kPrefix.size());
        // 7 is the length of ".caught": "Cod.caught" has 10 characters and leaves "Cod".
        if (endsWith(rest, ".caught")) fish.insert(rest.substr(0, rest.size() - 7));
        else if (endsWith(rest, ".best")) fish.insert(rest.substr(0, rest.size() - 5));
        else others.push_back(key);
    }
    if (fish.empty() && others.empty()) {
        out << "Collection: none caught\n";
        return;
    }
    out << "Collection (Collection.<fish>.caught and .best):\n";
    for (const std::string& name : fish) {
        std::string caught = readAs(FishCollection::CaughtKey(name), "caught");
        std::string best = readAs(FishCollection::BestKey(name), "best");
        if (caught.empty()) caught = "caught none";
        if (best.empty()) best = "not scaled yet";
        out << "  " << name << ": " << caught << ", " << best << "\n";
    }
    for (const std::string& key : others) out << "  " << key << ": " << StoredValueText(key) << " (not read by the game)\n";
}

}  // namespace fg::app
