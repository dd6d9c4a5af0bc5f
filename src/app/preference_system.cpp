#include "app/preference_system.h"

#include "app/save_folder_lock.h"
#include "engine/sqlite/sqlite_preference_store.h"
#include "services/event_center.h"
#include "state/game_prefs.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fg::app {

namespace {

// Raised when a commit fails during play; shown as the other tips are (the text is also the
// key of its entry in the localization table).
constexpr const char* kNotSavedTip = "进度无法保存，请检查存档所在磁盘";

class PreferenceSystem final : public EngineSystem {
public:
    PreferenceSystem(World& world, std::unique_ptr<SaveFolderLock> lock, std::unique_ptr<SqlitePreferenceStore> store)
        : world_(world), lock_(std::move(lock)), store_(std::move(store)) {
        GamePrefs::Use(store_.get(), &world_.log(), &world_.assets());
    }

    // The world destroys its systems after every object, so this commit comes after the
    // last notification that could have written a preference. The runners commit before
    // (commitPreferences) to report a failure; this one only catches what came later.
    ~PreferenceSystem() override {
        std::string problem;
        if (!commit(problem) && !reported_)  // the log's sinks are gone by now
            std::fprintf(stderr, "fishgalley: progress could not be saved: %s\n", problem.c_str());
        if (GamePrefs::BoundStore() == store_.get()) GamePrefs::Use(nullptr);
    }

    void endFrame() override {
        std::string problem;
        if (commit(problem)) {
            failing_ = false;
            return;
        }
        // The writes stay pending and the next frame tries again; say so once, to the
        // player too, who could otherwise play on believing the progress is kept.
        if (!failing_) {
            world_.log().error("Preferences not saved (retrying each frame): " + problem);
            EventCenter::Instance().TriggerEventListener<std::string>("提示文本", kNotSavedTip);
        }
        failing_ = true;
    }

    bool commit(std::string& problem) {
        try {
            store_->commitPending();
            return true;
        } catch (const PreferenceStoreError& e) {
            problem = e.what();
            return false;
        }
    }

    // The runner's commit after the last notification; the runner reports its failure.
    bool finalCommit(std::string& problem) {
        reported_ = !commit(problem);
        return !reported_;
    }

private:
    World& world_;
    // Declared before the store, so the folder stays locked until the file is closed.
    std::unique_ptr<SaveFolderLock> lock_;
    std::unique_ptr<SqlitePreferenceStore> store_;
    bool failing_ = false;
    bool reported_ = false;  // the final commit failed and the runner said so
};

}  // namespace

bool commitPreferences(World& world, std::string& problem) {
    PreferenceSystem* system = world.system<PreferenceSystem>();
    return !system || system->finalCommit(problem);
}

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
    std::unique_ptr<SaveFolderLock> lock = SaveFolderLock::take(saveFolder(saveDirOption));
    auto store = std::make_unique<SqlitePreferenceStore>(preferenceFile(saveDirOption));
    world.addSystem(std::make_unique<PreferenceSystem>(world, std::move(lock), std::move(store)));
}

}  // namespace fg::app
