#pragma once
// Finds the one font every label uses: a CJK-capable font, so Chinese and Latin text
// render alike.
#include <filesystem>
#include <optional>
#include <string>

namespace fg {

inline constexpr const char* kUiFontFamily = "WenQuanYi Micro Hei";
inline constexpr const char* kUiFontPackage = "fonts-wqy-microhei";

// In order: `setting` (the --font option) when not empty, the FG_FONT environment
// variable when set, then fontconfig's match for WenQuanYi Micro Hei if it has Chinese
// glyphs. nullopt with `error` saying what to install or set otherwise.
std::optional<std::filesystem::path> findUiFont(const std::string& setting, std::string& error);

}  // namespace fg
