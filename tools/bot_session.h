#pragma once
// What the catch bot and the loop bot share: one game of the real content on a fresh
// scratch save, headless, driven frame by frame by the keys, clicks and pointer a bot
// sets in its BotInput. Each game stands for a run of the program of its own.
#include "app/game_session.h"
#include "app/options.h"
#include "boat/main_menu.h"
#include "engine/ui/ui_system.h"
#include "platform/input.h"
#include "platform/world.h"
#include "prompts/add_ad_manager.h"
#include "state/player_inventory.h"
#include "state/player_stats.h"

#include <glm/vec2.hpp>

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace fg::bot {

// A scratch save folder, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fg_bot_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The keys held this frame, keys pressed once, a button to click, and the pointer.
struct BotInput {
    std::array<bool, static_cast<std::size_t>(Key::Count)> held{};
    std::vector<Key> press;
    std::string click;
    glm::vec2 pointer{640.0f, 360.0f};
    bool pointerDown = false;

    void hold(Key key, bool down) { held[static_cast<std::size_t>(key)] = down; }
    void releaseAll() { held.fill(false); }
};

// The game of one seed. The once-per-run flags start over, so the fresh save is loaded
// and the menu shows as at a first start; rewarded videos are off.
class BotSession {
public:
    // `assetDir` empty: the assets folder the build knows.
    explicit BotSession(int seed, const std::string& assetDir = {}) {
        PlayerStats::csh = false;
        PlayerInventory::csh = false;
        MainMenu::firstStart = true;
        AddADManager::theFirstTime = false;
        options_.headless = true;
        options_.seed = static_cast<std::uint32_t>(seed);
        options_.saveDir = save_.path().string();
        options_.adsEnabled = false;
        options_.assetDir = assetDir;
        session_.emplace(options_, app::RunMode::Headless);
        std::string error;
        if (!session_->loadFirstScene(error)) throw std::runtime_error(error);
        session_->detachConsole();
        World& w = world();
        w.setInputPump(withUiInput(w, [this](Input& in) { feed(in); }));
    }
    ~BotSession() {
        if (session_) world().shutdown();
    }
    BotSession(const BotSession&) = delete;
    BotSession& operator=(const BotSession&) = delete;

    World& world() { return session_->world(); }
    BotInput& input() { return input_; }

private:
    void feed(Input& in) {
        for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
            const Key key = static_cast<Key>(k);
            in.setKey(key, input_.held[static_cast<std::size_t>(k)] ||
                               std::find(input_.press.begin(), input_.press.end(), key) != input_.press.end());
        }
        input_.press.clear();
        in.setPointer(input_.pointer);
        in.setPointerDown(input_.pointerDown);
        if (!input_.click.empty()) {
            if (UiSystem* ui = world().system<UiSystem>()) ui->clickAt(input_.click);
            input_.click.clear();
        }
    }

    ScratchFolder save_;
    app::Options options_;
    std::optional<app::GameSession> session_;
    BotInput input_;
};

}  // namespace fg::bot
