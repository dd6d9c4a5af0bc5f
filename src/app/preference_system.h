#pragma once
// The preference store of a game run: prefs.sqlite3 in the save folder, bound to
// GamePrefs, committed at the end of every frame and once more when the world goes away
// (after the last onDestroy).
#include "platform/preference_store.h"
#include "platform/world.h"

#include <filesystem>
#include <string>

namespace fg::app {

// The save folder: `saveDirOption` (--save-dir) when given, else the per-user data folder
// (SDL's pref path for FishGalley, or $XDG_DATA_HOME/FishGalley, or
// ~/.local/share/FishGalley when that is unknown).
std::filesystem::path saveFolder(const std::string& saveDirOption);
std::filesystem::path preferenceFile(const std::string& saveDirOption);

// Opens the store, binds GamePrefs to it and adds the system that commits it. Throws
// PreferenceStoreError naming the file when it cannot be opened (the file is kept).
void addPreferenceSystem(World& world, const std::string& saveDirOption);

}  // namespace fg::app
