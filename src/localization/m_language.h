#pragma once
// The languages of the game's texts. Content names a language by its value (0, 1) or
// by its name ("CN", "EN"); the localization table uses the names as element names.
#include "platform/content.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class MLanguage : std::int32_t {
    CN = 0,
    EN = 1,
};

// "CN" or "EN".
const char* MLanguageName(MLanguage language);
// The language called `name` ("CN", "EN"), or nullopt.
std::optional<MLanguage> MLanguageFromName(std::string_view name);

// Reads "CN", "EN", 0 or 1; anything else is a content error naming the field.
template <>
struct fg::FieldCodec<MLanguage> {
    static void read(const fg::Json& value, MLanguage& out, fg::LoadContext& ctx);
    static fg::Json write(MLanguage value) { return MLanguageName(value); }
};
