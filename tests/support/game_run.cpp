/*
 * Runs the game executable as a child process and turns its output into values that tests can
 * check. Script runs and save commands both go through runProcess, and they share state only
 * through the save folder passed to them. A test can therefore seed a folder with storeList, play
 * a script on it, then inspect the JSON dump or read the lists back.
 */
#include "support/game_run.h"

#include <algorithm>

#include <gtest/gtest.h>
#include "test_paths.h"

namespace fg::test {

nlohmann::json playScript(const std::filesystem::path& script, const std::filesystem::path& save,
                          const std::vector<std::string>& options) {
    std::vector<std::string> args{"--headless", "--script", script.string(), "--save-dir", save.string()};
    args.insert(args.end(), options.begin(), options.end());
    const ProcessResult r = runProcess(FG_GAME_EXE, args);
    EXPECT_EQ(r.exitCode, 0) << script.filename().string() << ": " << r.err;
    // Standard output must be a single JSON document, since parse throws on anything else. EXPECT
    // records a failed run without ending the test.
    return r.exitCode == 0 ? nlohmann::json::parse(r.out) : nlohmann::json::object();
}

ProcessResult saveCommand(const std::filesystem::path& save, const std::vector<std::string>& args) {
    std::vector<std::string> all{"save", "--save-dir", save.string()};
    all.insert(all.end(), args.begin(), args.end());
    return runProcess(FG_GAME_EXE, all);
}

void storeList(const std::filesystem::path& save, const std::string& key, const std::vector<std::string>& names) {
    std::vector<std::string> args{"set-list", key};
    args.insert(args.end(), names.begin(), names.end());
    const ProcessResult r = saveCommand(save, args);
    EXPECT_EQ(r.exitCode, 0) << "set-list " << key << ": " << r.err;
}

std::vector<std::string> loggedProblems(const nlohmann::json& dump, const std::string& level,
                                        const std::vector<std::string>& expected) {
    std::vector<std::string> found;
    for (const nlohmann::json& line : dump["log"]) {
        const std::string& lineLevel = line["level"].get_ref<const std::string&>();
        // Plain messages are always dropped. At "warning" both warnings and errors remain; at
        // "error" only errors do.
        if (lineLevel == "message" || (level == "error" && lineLevel != "error")) continue;
        const std::string& text = line["text"].get_ref<const std::string&>();
        // The whole text must match, and one expected entry hides every line equal to it.
        if (std::find(expected.begin(), expected.end(), text) == expected.end()) found.push_back(text);
    }
    return found;
}

bool logged(const nlohmann::json& dump, const std::string& text) {
    for (const nlohmann::json& line : dump["log"])
        if (line["text"] == text) return true;
    return false;
}

std::vector<std::string> strings(const nlohmann::json& list) { return list.get<std::vector<std::string>>(); }

SeededSave::SeededSave(const std::vector<std::string>& unscaled, const std::vector<std::string>& scaled) {
    storeList(path, "Player.unscaledFish", unscaled);
    // An empty scaled list is not stored at all, so its key stays absent from a fresh save.
    if (!scaled.empty()) storeList(path, "Player.scaledFish", scaled);
}

nlohmann::json SeededSave::stored(const std::string& key) const {
    const ProcessResult r = saveCommand(path, {"get-list", key});
    return r.exitCode == 0 ? nlohmann::json::parse(r.out) : nlohmann::json(nullptr);
}

}  // namespace fg::test
