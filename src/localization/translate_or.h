#pragma once
// The text of `key` in the player's language, or `fallback` when the table has no such
// entry or cannot be read (an unreadable table is reported where labels are translated).
// For texts composed in code: tips, the shop's lines, the ad cards.
//
//   std::string line = TranslateOr("shop.equipped", "已装备：{0}");
#include "localization/localizor.h"

#include <exception>
#include <optional>
#include <string>

inline std::string TranslateOr(const std::string& key, std::string fallback) {
    try {
        if (std::optional<std::string> text = Localizor::GetLoc(key, true)) return *text;
    } catch (const std::exception&) {
        // Reported by the label translators; the fallback keeps the text readable.
    }
    return fallback;
}
