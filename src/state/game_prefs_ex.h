#pragma once
// A second access layer with GamePrefs' object encoding, a null-tolerant SetObj and typed
// wrappers. It uses the store bound to GamePrefs. Nothing in the game calls it.
//
// The binary reader is typed, so the type test of GetObjOf happens while reading: a stream
// whose root is of another type throws fg::codec::CodecError from every Get form here.
#include "state/game_prefs.h"

class GamePrefsEx {
public:
    GamePrefsEx() = delete;

    // nullopt (null) stores the empty text; anything else the object encoding. Saves in
    // both cases.
    template <StorableObject T>
    static void SetObj(const std::string& key, const std::optional<T>& data) {
        if (!data) {
            GamePrefs::SetString(key, "");
            GamePrefs::Save();
            return;
        }
        GamePrefs::SetObj(key, *data);
    }
    template <StorableObject T>
    static void SetObj(const std::string& key, const T& data) { GamePrefs::SetObj(key, data); }

    // As GamePrefs::GetObj.
    template <StorableObject T>
    static std::optional<T> GetObj(const std::string& key, const std::optional<T>& defaultOut) {
        return GamePrefs::GetObj<T>(key, defaultOut);
    }

    template <StorableObject T>
    static void SetObjOf(const std::string& key, const std::optional<T>& input) { SetObj<T>(key, input); }
    template <StorableObject T>
    static std::optional<T> GetObjOf(const std::string& key, const std::optional<T>& defaultOut) {
        return GetObj<T>(key, defaultOut);
    }
    // target becomes GetObjOf(key, target): an absent key leaves it as it was.
    template <StorableObject T>
    static void GetObjOn(const std::string& key, std::optional<T>& target) { target = GetObjOf<T>(key, target); }

    static void Delete(const std::string& key) { GamePrefs::DeleteKey(key); }
    // The key is ignored: every key goes.
    static void DeleteAll(const std::string& /*key*/) { GamePrefs::DeleteAll(); }
    static bool HasKey(const std::string& key) { return GamePrefs::HasKey(key); }
};
