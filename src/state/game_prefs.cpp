/*
 * Binds the game to one preference store through three static pointers and funnels each read and
 * write through store(), which throws while nothing is bound. Setters only hand the value over;
 * Save commits it, unless a batch holds saves back. Class values take a longer path: ClassType
 * finds the registered description, ClassJson turns an object into text, and ReadClass fills an
 * object from text. ScopedGamePrefs swaps the three pointers and puts them back.
 */
#include "state/game_prefs.h"

#include "platform/json_text.h"
#include "platform/world.h"

std::vector<std::uint8_t> StoredObject<fg::codec::StringList>::write(const fg::codec::StringList& list) {
    return fg::codec::writeStringList(list, static_cast<std::int32_t>(list.size()));
}

std::optional<fg::codec::StringList> StoredObject<fg::codec::StringList>::read(std::span<const std::uint8_t> stream) {
    return fg::codec::readStringList(stream);
}

// Replaces all three pointers together, so a call that leaves out log or assets clears the earlier
// ones. None is owned here.
void GamePrefs::Use(fg::PreferenceStore* store, fg::Log* log, fg::AssetStore* assets) {
    store_ = store;
    log_ = log;
    assets_ = assets;
}

fg::PreferenceStore& GamePrefs::store() {
    if (!store_)
        throw std::logic_error("GamePrefs has no preference store: the app binds one with GamePrefs::Use at start-up "
                               "(tests: ScopedGamePrefs)");
    return *store_;
}

void GamePrefs::SetInt(const std::string& key, std::int32_t value) { store().setInt(key, value); }
std::int32_t GamePrefs::GetInt(const std::string& key, std::int32_t defaultValue) {
    return store().getInt(key).value_or(defaultValue);
}
void GamePrefs::SetFloat(const std::string& key, float value) { store().setFloat(key, value); }
float GamePrefs::GetFloat(const std::string& key, float defaultValue) {
    return store().getFloat(key).value_or(defaultValue);
}
void GamePrefs::SetString(const std::string& key, const std::string& value) { store().setString(key, value); }
std::string GamePrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return store().getString(key).value_or(defaultValue);
}
bool GamePrefs::HasKey(const std::string& key) { return store().hasKey(key); }
void GamePrefs::DeleteKey(const std::string& key) { store().deleteKey(key); }
void GamePrefs::DeleteAll() { store().deleteAll(); }
void GamePrefs::Save() {
    fg::PreferenceStore& s = store();
    // While a SaveTogether batch is open the commit is left to its end; saving here would split
    // the batch over several commits.
    if (!s.holdSave()) s.save();
}

void GamePrefs::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }

// A stored 2 or -1 reads as false, since only 1 counts.
bool GamePrefs::GetBool(const std::string& key) { return HasKey(key) && GetInt(key, 0) == 1; }

bool GamePrefs::GetBool(const std::string& key, bool defaultValue) {
    if (!HasKey(key)) {
        // The default is written but not committed; it goes to disk with the next save.
        SetBool(key, defaultValue);
        return defaultValue;
    }
    return GetInt(key, 0) == 1;
}

const fg::ComponentType& GamePrefs::ClassType(std::type_index type) {
    // Called only for its throw, so a missing store is reported before missing assets.
    store();
    if (!assets_) throw std::logic_error("GamePrefs: SetClass/GetClass need the asset store bound with GamePrefs::Use");
    const fg::ComponentType* found = assets_->registry().find(type);
    if (!found) throw std::logic_error(std::string("GamePrefs: type '") + type.name() + "' is not registered content");
    return *found;
}

std::string GamePrefs::ClassJson(const fg::ComponentType& type, const void* self) {
    return fg::ContentRegistry::writeFields(type, self).dump();
}

void GamePrefs::ReadClass(const std::string& key, const std::string& text, const fg::ComponentType& type, void* self) {
    // assets_ is dereferenced unchecked: callers pass the result of ClassType, which has already
    // thrown if it was null.
    fg::LoadContext ctx(*assets_, "preference '" + key + "'");
    fg::Json json;
    try {
        json = fg::parseJsonText(text);
    } catch (const fg::Json::exception& e) {  // bad syntax, too deep, or a number too large (1e999)
        ctx.fail(std::string("invalid JSON: ") + e.what());
    }
    fg::ContentRegistry::readFields(type, self, json, ctx, {});
    ctx.runFixups();
}

// The initialisers copy the current binding before the body replaces it. Nested scopes must
// therefore end in reverse order.
ScopedGamePrefs::ScopedGamePrefs(fg::PreferenceStore& store, fg::World* world)
    : store_(GamePrefs::store_), log_(GamePrefs::log_), assets_(GamePrefs::assets_) {
    GamePrefs::Use(&store, world ? &world->log() : nullptr, world ? &world->assets() : nullptr);
}

ScopedGamePrefs::~ScopedGamePrefs() { GamePrefs::Use(store_, log_, assets_); }
