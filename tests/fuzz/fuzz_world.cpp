/*
 * Shares one set of content types, one asset folder and one save folder among the fuzz inputs that
 * build a world, so the costly setup is paid once per process. gameTypes and contentRoot build on
 * their first call and return the same object afterwards, while emptySaveFolder clears its folder
 * on each call and startAsNewProcess resets the statics a world leaves changed. Both folders are
 * deleted by static destructors, which the abort in finding does not run.
 */
#include "fuzz/fuzz_world.h"

#include "app/engine_wiring.h"
#include "app/game_types.h"
#include "boat/main_menu.h"
#include "platform/audio.h"
#include "prompts/add_ad_manager.h"
#include "services/event_center.h"
#include "state/player_inventory.h"
#include "state/player_stats.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>
#include <string>
#include "asset_dir.h"

namespace fg::fuzz {

namespace {

// A folder of this process, made empty now and removed with the program's statics.
class ProcessFolder {
public:
    // The process id keeps fuzz jobs running side by side out of each other's folders. Ids are
    // reused and an aborted run leaves its folder behind, so leftovers under the same name are
    // removed first.
    ProcessFolder(const std::filesystem::path& parent, const char* what)
        : path_(parent / ("fg-fuzz-" + std::string(what) + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    // The error_code form reports a filesystem error instead of throwing it; an exception leaving
    // a destructor would terminate the process.
    ~ProcessFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // Two owners would delete the same folder twice. No move exists either, so emptySaveFolder's
    // lambda must return a temporary that is constructed in place.
    ProcessFolder(const ProcessFolder&) = delete;
    ProcessFolder& operator=(const ProcessFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The sound folder with every sound replaced by a WAV file of silence of the same length at 1000
// frames a second: no input here reaches a sound's samples, and decoding the real ones
// each run would take most of a game run's time.
void copyQuietly(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::create_directories(to);
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".wav" && extension != ".ogg") {
            std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
            continue;
        }
        const std::filesystem::path target = to / entry.path().filename().replace_extension(".wav");
        const std::shared_ptr<AudioClip> real = loadAudioClip(entry.path());
        AudioClip quiet;
        quiet.sampleRate = 1000;
        quiet.channels = 1;
        const double seconds = static_cast<double>(real->samples.size()) / (real->sampleRate * real->channels);
        // A stereo clip of 88,200 samples at 44,100 Hz lasts 1 second and becomes 1,001 zero
        // samples; the extra one keeps a clip shorter than a millisecond from being empty.
        quiet.samples.assign(static_cast<std::size_t>(seconds * 1000) + 1, 0);
        const std::vector<std::uint8_t> bytes = encodeWav(quiet);
        std::ofstream(target, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
    }
}

}  // namespace

void finding(const std::string& what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
    std::abort();
}

ContentRegistry& gameTypes() {
    static ContentRegistry registry = [] {
        ContentRegistry r;
        app::registerEngineTypes(r);
        app::registerGameTypes(r);
        return r;
    }();
    return registry;
}

const std::filesystem::path& contentRoot() {
    static const ProcessFolder root(std::filesystem::temp_directory_path(), "content");
    static const bool linked = [] {
        std::filesystem::create_directories(root.path() / "fuzz");
        for (const auto& entry : std::filesystem::directory_iterator(FG_ASSET_DIR)) {
            // The sounds need a real folder because new files are written into it. The rest are
            // links, which remove_all deletes without following, so cleanup leaves the original
            // assets alone.
            if (entry.path().filename() == "sounds") copyQuietly(entry.path(), root.path() / "sounds");
            else std::filesystem::create_directory_symlink(entry.path(), root.path() / entry.path().filename());
        }
        return true;
    }();
    (void)linked;
    return root.path();
}

const std::filesystem::path& emptySaveFolder() {
    static const ProcessFolder folder = [] {
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        return ProcessFolder(std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path(), "save");
    }();
    // Only the contents go, so the returned reference stays valid, but a save from an earlier call
    // is lost.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove_all(entry.path());
    return folder.path();
}

void startAsNewProcess() {
    PlayerStats::csh = false;
    PlayerInventory::csh = false;
    MainMenu::firstStart = true;
    AddADManager::theFirstTime = false;
    // Handlers of the last world's objects; a new process has none.
    EventCenter::Instance().DeleteEventListener();
}

}  // namespace fg::fuzz
