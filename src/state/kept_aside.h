#pragma once
// Keeping a stored value the game cannot use, so that the next save does not destroy the
// only copy of the player's data. Uses the store bound to GamePrefs.
#include "platform/log.h"

#include <string>

// Copies the value under `key` (of whatever kind) to KEY + suffix, ".unreadable" unless told
// (or ".unreadable.2", ... when that holds something else; nothing is copied when one of them
// already holds the same value) and commits at once. Returns the key that holds the copy. A
// failed commit is logged; the copy then goes in with the next commit, before or with any
// overwrite.
std::string KeepAside(const std::string& key, fg::Log& log, const std::string& suffix = ".unreadable");
