#pragma once
// The game's only path to the preference store: a static class over the engine's store.
//
// The app binds it once at start-up, before the first scene loads, and unbinds it before
// the store goes away:
//   GamePrefs::Use(&store, &world.log(), &world.assets());
// Tests bind their own store with ScopedGamePrefs. Every operation throws std::logic_error
// while nothing is bound. Main thread only.
//
// Stored forms: integers, floats and strings as themselves; a bool as the integer 1 or 0;
// an object as Base64 text of its MS-NRBF stream; a class as the engine's JSON text of its
// registered fields.
#include "platform/codecs.h"
#include "platform/content.h"
#include "platform/preference_store.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace fg {
class World;
}

// How an object type is written to and read from its binary stream. The game stores only
// lists of strings; another type becomes storable by specialising this.
template <class T>
struct StoredObject;

template <>
struct StoredObject<fg::codec::StringList> {
    // The list as the core library's generic list of strings. Its modification counter is
    // the count, as for a list built by appending each element.
    static std::vector<std::uint8_t> write(const fg::codec::StringList& list);
    // nullopt when the stream's root is null. Throws fg::codec::CodecError for anything that
    // is not a valid stream of that graph (a root of another type among them).
    static std::optional<fg::codec::StringList> read(std::span<const std::uint8_t> stream);
};

template <class T>
concept StorableObject = requires(const T& v, std::span<const std::uint8_t> s) {
    { StoredObject<T>::write(v) } -> std::same_as<std::vector<std::uint8_t>>;
    { StoredObject<T>::read(s) } -> std::same_as<std::optional<T>>;
};

class GamePrefs {
public:
    GamePrefs() = delete;

    // Binds the store. `log` receives GetClass's trace; `assets` (with its registry) reads
    // and writes the JSON of SetClass/GetClass. Pass nulls to unbind.
    static void Use(fg::PreferenceStore* store, fg::Log* log = nullptr, fg::AssetStore* assets = nullptr);
    // The bound store, or nullptr.
    static fg::PreferenceStore* BoundStore() { return store_; }

    static void SetInt(const std::string& key, std::int32_t value);
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Commits every pending write now. Throws fg::PreferenceStoreError when the commit fails
    // (the writes stay pending for the next try).
    static void Save();
    // Runs `work` with its saves held back, then saves once when any was asked for: what
    // the saves inside wrote goes to disk in one commit. Nests; when `work` throws nothing
    // is saved here and its writes stay pending for the next commit.
    template <class Work>
    static void SaveTogether(Work&& work) {
        fg::PreferenceStore& s = store();
        s.openBatch();
        try {
            work();
        } catch (...) {
            s.closeBatch();
            throw;
        }
        if (s.closeBatch()) Save();
    }

    static void SetBool(const std::string& key, bool value);
    // Absent: false. Present: true exactly when the stored integer is 1 (read with default 0).
    static bool GetBool(const std::string& key);
    // Absent: stores defaultValue first, then returns it. Present: as above.
    static bool GetBool(const std::string& key, bool defaultValue);

    // Stores Base64 text of the object's binary stream, then saves. A value the format
    // cannot hold throws fg::codec::CodecError before anything is stored.
    template <StorableObject T>
    static void SetObj(const std::string& key, const T& data) {
        SetString(key, fg::codec::base64Encode(StoredObject<T>::write(data)));
        Save();
    }

    // Absent or empty text: defaultOut. A stream whose root is null: nullopt (not
    // defaultOut). Malformed Base64, an unreadable stream or a root of another type throws
    // fg::codec::CodecError naming the key; the stored value is left as it was.
    template <StorableObject T>
    static std::optional<T> GetObj(const std::string& key, const std::optional<T>& defaultOut) {
        const std::optional<std::string> text = store().getString(key);
        if (!text || text->empty()) return defaultOut;
        try {
            const std::vector<std::uint8_t> bytes = fg::codec::base64Decode(*text);
            return StoredObject<T>::read(bytes);
        } catch (const fg::codec::CodecError& e) {
            throw fg::codec::CodecError("stored object under '" + key + "': " + e.what());
        }
    }

    // T must be a registered record or component type. The JSON is that of
    // fg::ContentRegistry::writeFields; asset fields are stored as their paths.
    // Stores the JSON text of the value; does not save.
    template <class T>
    static void SetClass(const std::string& key, const T& defaultValue) {
        SetString(key, ClassJson(ClassType(typeid(T)), &defaultValue));
    }
    // Absent: nullptr. Present: logs the stored text, then returns a new object read from it.
    // Unreadable JSON throws fg::ContentError naming the key.
    template <class T>
    static std::shared_ptr<T> GetClass(const std::string& key) {
        if (!HasKey(key)) return nullptr;
        const std::string text = GetString(key);
        if (log_) log_->message(text);
        auto value = std::make_shared<T>();
        ReadClass(key, text, ClassType(typeid(T)), value.get());
        return value;
    }
    // Absent: returns defaultValue and stores nothing. Present: replaces the stored text by
    // the JSON of defaultValue, then returns a new object read from that text. A null
    // defaultValue stores the empty text and returns nullptr.
    template <class T>
    static std::shared_ptr<T> GetClass(const std::string& key, std::shared_ptr<T> defaultValue) {
        if (!HasKey(key)) return defaultValue;
        if (!defaultValue) {
            SetString(key, "");
            return nullptr;
        }
        SetClass(key, *defaultValue);
        auto value = std::make_shared<T>();
        ReadClass(key, GetString(key), ClassType(typeid(T)), value.get());
        return value;
    }
    // Present: overwrites the fields of `target` named in the stored JSON. Absent: nothing.
    template <class T>
    static void GetClassValues(const std::string& key, T& target) {
        if (!HasKey(key)) return;
        ReadClass(key, GetString(key), ClassType(typeid(T)), &target);
    }

private:
    friend class ScopedGamePrefs;
    static fg::PreferenceStore& store();
    static const fg::ComponentType& ClassType(std::type_index type);
    static std::string ClassJson(const fg::ComponentType& type, const void* self);
    static void ReadClass(const std::string& key, const std::string& text, const fg::ComponentType& type, void* self);

    static inline fg::PreferenceStore* store_ = nullptr;
    static inline fg::Log* log_ = nullptr;
    static inline fg::AssetStore* assets_ = nullptr;
};

// Binds GamePrefs to a store (and the world's log and assets) for its lifetime, then
// restores the earlier binding. For tests and tools.
class ScopedGamePrefs {
public:
    explicit ScopedGamePrefs(fg::PreferenceStore& store, fg::World* world = nullptr);
    ~ScopedGamePrefs();
    ScopedGamePrefs(const ScopedGamePrefs&) = delete;
    ScopedGamePrefs& operator=(const ScopedGamePrefs&) = delete;

private:
    fg::PreferenceStore* store_;
    fg::Log* log_;
    fg::AssetStore* assets_;
};
