#pragma once
// One text of a translator in one language. In content:
//   {"language": "EN", "explain": "Start"}   (the language may also be 0 or 1)
#include "localization/m_language.h"
#include "platform/content.h"

#include <string>
#include <utility>

struct LanguageField {
    LanguageField() = default;
    LanguageField(MLanguage language, std::string explain) : language(language), explain(std::move(explain)) {}

    MLanguage language = MLanguage::CN;
    std::string explain;
};

template <>
struct fg::FieldCodec<LanguageField> {
    static void read(const fg::Json& value, LanguageField& out, fg::LoadContext& ctx);
    static fg::Json write(const LanguageField& value);
};
