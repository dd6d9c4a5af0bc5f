#include "engine/sdl/font_locator.h"

// The browser build has no fontconfig: its page hands the preloaded font over with --font.
#ifndef FG_NO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <cstdlib>
#include <memory>

namespace fg {

namespace {

std::string missingFontError(const std::string& detail) {
    return detail + ": install the package " + kUiFontPackage + " (apt-get install " + kUiFontPackage +
           "), or set FG_FONT or --font to a .ttf/.ttc font file with Chinese glyphs";
}

// The error_code overload makes an unreadable or malformed path count as not existing instead of
// throwing. A directory is refused as well. The source name goes into the message so the user
// knows which of the two settings to correct.
std::optional<std::filesystem::path> givenFile(const std::string& file, const char* source, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return std::filesystem::path(file);
    error = std::string("the font file given by ") + source + " (" + file + ") does not exist";
    return std::nullopt;
}

#ifdef FG_NO_FONTCONFIG
std::optional<std::filesystem::path> fontconfigMatch(std::string& error) {
    error = missingFontError("this build cannot look fonts up (no fontconfig)");
    return std::nullopt;
}

std::optional<FontFace> fontconfigBold() { return std::nullopt; }
#else
std::optional<std::filesystem::path> fontconfigMatch(std::string& error) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        error = missingFontError("fontconfig could not be initialised");
        return std::nullopt;
    }
    // Declared before the pattern guards, so the configuration is destroyed last, after the
    // patterns that were made from it.
    std::unique_ptr<FcConfig, void (*)(FcConfig*)> configGuard(config, FcConfigDestroy);
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kUiFontFamily));
    std::unique_ptr<FcPattern, void (*)(FcPattern*)> patternGuard(pattern, FcPatternDestroy);
    // The user's substitution rules come first and the defaults fill what is still unset;
    // fontconfig expects both before a match is asked for.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (!match) {
        error = missingFontError(std::string("no font matches ") + kUiFontFamily);
        return std::nullopt;
    }
    std::unique_ptr<FcPattern, void (*)(FcPattern*)> matchGuard(match, FcPatternDestroy);
    // fontconfig always offers some fallback; only one that can draw Chinese will do.
    FcCharSet* chars = nullptr;
    FcChar8* file = nullptr;
    const FcChar32 fish = 0x9C7C;  // 鱼
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) != FcResultMatch || !FcCharSetHasChar(chars, fish) ||
        FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
        error = missingFontError(std::string("no font with Chinese glyphs found for ") + kUiFontFamily);
        return std::nullopt;
    }
    // The string belongs to the match pattern, so it is copied into a path before the guard frees
    // the pattern.
    return std::filesystem::path(reinterpret_cast<const char*>(file));
}

std::optional<FontFace> fontconfigBold() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    std::unique_ptr<FcConfig, void (*)(FcConfig*)> configGuard(config, FcConfigDestroy);
    const std::string name = std::string(kBoldFontFamily) + ":weight=bold";
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    std::unique_ptr<FcPattern, void (*)(FcPattern*)> patternGuard(pattern, FcPatternDestroy);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (!match) return std::nullopt;
    std::unique_ptr<FcPattern, void (*)(FcPattern*)> matchGuard(match, FcPatternDestroy);
    // Only a truly bold face that draws Chinese will do; a regular fallback would lose
    // the weight the label asks for.
    FcCharSet* chars = nullptr;
    FcChar8* file = nullptr;
    int weight = 0, index = 0;
    // Fontconfig ranks demibold at 180 and bold at 200, so a demibold match is refused while bold
    // and heavier pass.
    if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) != FcResultMatch || weight < FC_WEIGHT_BOLD ||
        FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) != FcResultMatch || !FcCharSetHasChar(chars, 0x9C7C) ||
        FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    // A collection file holds several faces, and the index tells them apart. If the pattern has
    // none, it stays 0, the first face.
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    return FontFace{std::filesystem::path(reinterpret_cast<const char*>(file)), index};
}
#endif

}  // namespace

std::optional<FontFace> findBoldUiFont(const std::string& setting) {
    if (!setting.empty()) return std::nullopt;
    // An FG_FONT that is set but empty counts as not set.
    if (const char* env = std::getenv("FG_FONT"); env && *env) return std::nullopt;
    return fontconfigBold();
}

// The first source given decides: a wrong path in the setting is an error and does not fall
// through to FG_FONT or fontconfig.
std::optional<std::filesystem::path> findUiFont(const std::string& setting, std::string& error) {
    if (!setting.empty()) return givenFile(setting, "--font", error);
    if (const char* env = std::getenv("FG_FONT"); env && *env) return givenFile(env, "FG_FONT", error);
    return fontconfigMatch(error);
}

}  // namespace fg
