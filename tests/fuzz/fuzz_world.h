#pragma once
// What the fuzz inputs that build a world share: the game's content types, an asset folder
// with room for the fuzzed file, a save folder, and a process-like fresh start per input.
#include "fuzz/fuzz_inputs.h"
#include "platform/content.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace fg::fuzz {

inline std::string_view textOf(Bytes data) { return {reinterpret_cast<const char*>(data.data()), data.size()}; }

// Says what broke on standard error and aborts, so libFuzzer keeps the input.
[[noreturn]] void finding(const std::string& what);

// The engine's and the game's content types.
ContentRegistry& gameTypes();
// An asset folder of this process holding the game's own content (linked; its sounds made
// silent, see copyQuietly) and an empty "fuzz" folder for the fuzzed files; removed at exit.
const std::filesystem::path& contentRoot();
// An empty save folder of this process (in memory under /dev/shm when there), emptied on
// every call; removed at exit.
const std::filesystem::path& emptySaveFolder();
// Puts back what a new process starts with and a world leaves behind: the load-once flags
// of the player's state, the menu's and the ads' first-start flags, the localization table
// and the event listeners. Each input then runs as a new start of the game.
void startAsNewProcess();

}  // namespace fg::fuzz
