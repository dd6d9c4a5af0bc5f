#pragma once
// Finds the font every label uses: a CJK-capable font, so Chinese and Latin text render
// alike; and, where one is installed, a real bold CJK face for bold labels.
#include "engine/sdl/sdl_text.h"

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

inline constexpr const char* kBoldFontFamily = "Noto Sans CJK SC";

// A bold face with Chinese glyphs (Noto Sans CJK SC Bold, package fonts-noto-cjk) through
// fontconfig; nullopt when a font was chosen by `setting` or FG_FONT (that font's own
// bold is drawn) or when none is installed (bold is then drawn heavier).
std::optional<FontFace> findBoldUiFont(const std::string& setting);

}  // namespace fg
