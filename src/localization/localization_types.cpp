/*
 * Registers the localization components under the names content uses, with the fields it can set
 * and the methods that can be called by name. The translators share one template, so a member
 * registered there becomes available on each of them.
 */
#include "localization/localization_types.h"

#include "localization/chinese_charcter_extractor.h"
#include "localization/chinese_enum_tool.h"
#include "localization/language_selector.h"
#include "localization/rich_text_translator.h"
#include "localization/rich_text_ui_translator.h"
#include "localization/text_translator.h"
#include "platform/content.h"

namespace {

// T must provide every member named here, Reset and InitText included, or the instantiation does
// not compile. Renaming a string breaks content that uses it, while renaming a C++ member does
// not.
template <class T>
void registerTranslator(fg::ContentRegistry& registry, const char* name) {
    registry.component<T>(name)
        .field("fields", &T::fields)
        .field("useLocalizationInFile", &T::useLocalizationInFile)
        .field("keepingLocalizing", &T::keepingLocalizing)
        .field("localizationInterval", &T::localizationInterval)
        .template method<&T::Reset>("Reset")
        .template method<&T::InitText>("InitText");
}

}  // namespace

void registerLocalizationTypes(fg::ContentRegistry& registry) {
    // Only the language is exposed to content; inited is left out.
    registry.component<LanguageSelector>("LanguageSelector").field("language", &LanguageSelector::language);
    registerTranslator<TextTranslator>(registry, "TextTranslator");
    registerTranslator<RichTextTranslator>(registry, "RichTextTranslator");
    registerTranslator<RichTextUiTranslator>(registry, "RichTextUiTranslator");
    registry.component<ChineseCharcterExtractor>("ChineseCharcterExtractor")
        .field("input", &ChineseCharcterExtractor::input)
        .field("output", &ChineseCharcterExtractor::output)
        .method<&ChineseCharcterExtractor::ExtractorCharacter>("ExtractorCharacter");
    registry.component<ChineseEnumTool>("ChineseEnumTool");
}
