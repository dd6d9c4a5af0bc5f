/*
 * Converts a language field to and from its JSON object, extending ctx.field with the member's
 * name while reading so that errors can point at it.
 */
#include "localization/language_field.h"

void fg::FieldCodec<LanguageField>::read(const fg::Json& value, LanguageField& out, fg::LoadContext& ctx) {
    if (!value.is_object()) detail::failType(value, "{\"language\": \"CN\" or \"EN\", \"explain\": text}", ctx);
    const std::string field = ctx.field;
    // Starting from defaults means an omitted language reads as CN and an omitted explain as
    // empty, whatever `out` held before.
    out = LanguageField();
    for (const auto& [name, member] : value.items()) {
        ctx.field = field + "." + name;
        if (name == "language") FieldCodec<MLanguage>::read(member, out.language, ctx);
        else if (name == "explain") FieldCodec<std::string>::read(member, out.explain, ctx);
        else ctx.fail("unknown member '" + name + "' (a language field has \"language\" and \"explain\")");
    }
    ctx.field = field;
}

fg::Json fg::FieldCodec<LanguageField>::write(const LanguageField& value) {
    return {{"language", MLanguageName(value.language)}, {"explain", value.explain}};
}
