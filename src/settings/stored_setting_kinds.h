#pragma once
// Settings.* and Hints.* values of the wrong kind in the save (a hand-edited or foreign
// save): the game cannot read them and uses the default instead. Found here for the log
// (one warning per key at start-up) and for `fishgalley save show`.
#include "platform/log.h"

#include <optional>
#include <string>
#include <vector>

struct MistypedSetting {
    std::string key;
    std::string stored;    // what the save holds: a string "loud"
    const char* expected;  // the kind the game reads: "a float"
};

// The setting or hint stored under `key` when it is of the wrong kind; nullopt when it is
// absent, of the right kind, or not a key of the settings. Needs GamePrefs bound.
std::optional<MistypedSetting> MistypedSettingAt(const std::string& key);
// Every mistyped setting and hint, settings first, in the order the settings screen shows them.
std::vector<MistypedSetting> FindMistypedSettings();
void WarnAboutMistypedSettings(fg::Log& log);
// What the save holds under `key`, as `save show` prints it: 7, 0.5, a string "loud".
std::string StoredValueText(const std::string& key);
