/*
 * Converts a language between its enum value, its name and its JSON form. The codec's read takes a
 * string through MLanguageFromName or an integer directly, and whatever neither branch accepts
 * reaches the single failure at the end.
 */
#include "localization/m_language.h"

const char* MLanguageName(MLanguage language) {
    switch (language) {
        case MLanguage::CN: return "CN";
        case MLanguage::EN: return "EN";
    }
    return "?";
}

std::optional<MLanguage> MLanguageFromName(std::string_view name) {
    if (name == "CN") return MLanguage::CN;
    if (name == "EN") return MLanguage::EN;
    return std::nullopt;
}

void fg::FieldCodec<MLanguage>::read(const fg::Json& value, MLanguage& out, fg::LoadContext& ctx) {
    if (value.is_string()) {
        if (std::optional<MLanguage> language = MLanguageFromName(value.get<std::string>())) {
            out = *language;
            return;
        }
    } else if (value.is_number_integer()) {
        const int n = value.get<int>();
        // Checked before the cast, so a 2 falls through to the failure and out is not assigned.
        if (n == 0 || n == 1) {
            out = static_cast<MLanguage>(n);
            return;
        }
    }
    ctx.fail("a language must be \"CN\", \"EN\", 0 or 1, not " + value.dump());
}
