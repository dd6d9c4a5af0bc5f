/*
 * Copies a stored value to a spare key beside the original, keeping its kind, and commits it.
 * sameValue decides whether an earlier copy can be reused; copyValue asks the store for each kind
 * in turn.
 */
#include "state/kept_aside.h"

#include "state/game_prefs.h"

namespace {

bool sameValue(const fg::PreferenceStore& store, const std::string& a, const std::string& b) {
    // Equal kinds are required first, so the float read of b below can be dereferenced once a
    // holds a float.
    if (store.kindOf(a) != store.kindOf(b)) return false;
    if (store.getInt(a)) return store.getInt(a) == store.getInt(b);
    if (store.getFloat(a)) {
        const float x = *store.getFloat(a), y = *store.getFloat(b);
        // NaN never equals itself; without the second test a stored NaN would gain another copy on
        // every run.
        return x == y || (x != x && y != y);
    }
    return store.getString(a) == store.getString(b);
}

void copyValue(fg::PreferenceStore& store, const std::string& from, const std::string& to) {
    if (auto i = store.getInt(from)) store.setInt(to, *i);
    else if (auto f = store.getFloat(from)) store.setFloat(to, *f);
    else if (auto s = store.getString(from)) store.setString(to, *s);
}

}  // namespace

std::string KeepAside(const std::string& key, fg::Log& log, const std::string& suffix) {
    fg::PreferenceStore* store = GamePrefs::BoundStore();
    if (!store) throw std::logic_error("KeepAside: GamePrefs has no preference store");
    std::string aside;
    for (int n = 1;; ++n) {
        aside = key + suffix + (n > 1 ? "." + std::to_string(n) : std::string());
        if (!store->hasKey(aside)) break;
        if (sameValue(*store, key, aside)) return aside;  // kept by an earlier run
    }
    copyValue(*store, key, aside);
    try {
        store->save();
    } catch (const fg::PreferenceStoreError& e) {
        log.error(std::string("The copy of the unusable value under '") + key + "' is not saved yet: " + e.what());
    }
    return aside;
}
