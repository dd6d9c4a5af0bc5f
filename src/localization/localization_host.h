#pragma once
// The world the game's texts belong to. The app adds one to its world at start-up (tests
// add their own). While it exists:
// - the localization table is read from that world's resource folder and its messages
//   go to that world's log;
// - LanguageSelector::Instance() looks for, and if need be creates, the selector there;
// - every LanguageSelector created in that world takes `language` when one is given
//   (the --lang option), instead of the language its scene gave it.
// Several hosts may be alive (tests with two worlds); the newest one is current.
#include "localization/m_language.h"
#include "platform/world.h"

#include <optional>

class LocalizationHost : public fg::EngineSystem {
public:
    explicit LocalizationHost(fg::World& world, std::optional<MLanguage> language = std::nullopt);
    ~LocalizationHost() override;
    LocalizationHost(const LocalizationHost&) = delete;
    LocalizationHost& operator=(const LocalizationHost&) = delete;

    // The newest live host, or nullptr.
    static LocalizationHost* Current();

    fg::World& world() const { return world_; }
    const std::optional<MLanguage>& language() const { return language_; }
    // The settings' language change: selectors created from now on (a reloaded scene's) take it.
    void setLanguage(std::optional<MLanguage> language) { language_ = language; }

private:
    fg::World& world_;
    std::optional<MLanguage> language_;
};
