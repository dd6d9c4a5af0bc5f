#pragma once
// The real game run as a child process on its real content: headless script runs and the
// save command, for the tests that play the game end to end.
#include "support/run_process.h"
#include "support/test_world.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace fg::test {

// Plays `script` headless on the save folder `save`, with any further options; expects the
// run to exit 0 and returns its state dump (an empty object when it did not).
nlohmann::json playScript(const std::filesystem::path& script, const std::filesystem::path& save,
                          const std::vector<std::string>& options = {});

// `fishgalley save --save-dir SAVE ARGS...`
ProcessResult saveCommand(const std::filesystem::path& save, const std::vector<std::string>& args);

// Stores `names` (oldest first) as the fish list `key` of the save; expects success.
void storeList(const std::filesystem::path& save, const std::string& key, const std::vector<std::string>& names);

// The texts of the dump's log lines at `level` and above ("warning" or "error"), leaving out
// those equal to one of `expected`.
std::vector<std::string> loggedProblems(const nlohmann::json& dump, const std::string& level = "warning",
                                        const std::vector<std::string>& expected = {});

// True when some log line of the dump is exactly `text`.
bool logged(const nlohmann::json& dump, const std::string& text);

// A JSON list of strings as a vector, for gmock's matchers.
std::vector<std::string> strings(const nlohmann::json& list);

// A save folder of its own seeded with caught fish (`save set-list`), so that runs from the
// scaling or the feeding zone do not depend on how well a dive catches.
struct SeededSave {
    explicit SeededSave(const std::vector<std::string>& unscaled, const std::vector<std::string>& scaled = {});
    nlohmann::json play(const std::filesystem::path& script, const std::vector<std::string>& options = {}) const {
        return playScript(script, path, options);
    }
    // `save show`: every stored key with its value.
    std::string show() const { return saveCommand(path, {"show"}).out; }
    // The stored list `key` as names; null when nothing was ever stored under it.
    nlohmann::json stored(const std::string& key) const;

    TempDir dir;
    std::filesystem::path path = dir.path() / "save";
};

}  // namespace fg::test
