#include "app/preference_system.h"

#include "engine/sqlite/sqlite_preference_store.h"
#include "state/game_prefs.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fg::app {

namespace {

class PreferenceSystem final : public EngineSystem {
public:
    PreferenceSystem(World& world, std::unique_ptr<SqlitePreferenceStore> store)
        : world_(world), store_(std::move(store)) {
        GamePrefs::Use(store_.get(), &world_.log(), &world_.assets());
    }

    // The world destroys its systems after every object, so this commit comes after the
    // last notification that could have written a preference.
    ~PreferenceSystem() override {
        try {
            store_->commitPending();
        } catch (const PreferenceStoreError& e) {
            // The log's sinks are gone by now.
            std::fprintf(stderr, "fishgalley: the last preference writes were not saved: %s\n", e.what());
        }
        if (GamePrefs::BoundStore() == store_.get()) GamePrefs::Use(nullptr);
    }

    void endFrame() override {
        try {
            store_->commitPending();
            failing_ = false;
        } catch (const PreferenceStoreError& e) {
            // The writes stay pending and the next frame tries again; say so once.
            if (!failing_) world_.log().error(std::string("Preferences not saved (retrying each frame): ") + e.what());
            failing_ = true;
        }
    }

private:
    World& world_;
    std::unique_ptr<SqlitePreferenceStore> store_;
    bool failing_ = false;
};

}  // namespace

std::filesystem::path saveFolder(const std::string& saveDirOption) {
    if (!saveDirOption.empty()) return saveDirOption;
    // SDL_GetPrefPath works without SDL_Init; it also creates the folder.
    if (char* path = SDL_GetPrefPath("FishGalley", "FishGalley")) {
        std::filesystem::path folder(path);
        SDL_free(path);
        return folder;
    }
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::filesystem::path(data) / "FishGalley";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "FishGalley";
    return std::filesystem::path("FishGalley");
}

std::filesystem::path preferenceFile(const std::string& saveDirOption) {
    return saveFolder(saveDirOption) / "prefs.sqlite3";
}

void addPreferenceSystem(World& world, const std::string& saveDirOption) {
    auto store = std::make_unique<SqlitePreferenceStore>(preferenceFile(saveDirOption));
    world.addSystem(std::make_unique<PreferenceSystem>(world, std::move(store)));
}

}  // namespace fg::app
