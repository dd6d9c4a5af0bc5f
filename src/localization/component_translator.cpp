/*
 * Translates a label in two stages: InitText sets the first text, then Watch polls for text
 * written by other code and hands it to OnChangeText. Both stages go through the virtual Content
 * and SetContent, so the logic is the same for each kind of label. lastContent links them: it
 * holds the text read back after the translator's own write, so a difference at the next check
 * means that something else wrote to the label.
 */
#include "localization/component_translator.h"

#include "localization/language_selector.h"
#include "localization/line_breaks.h"
#include "localization/localizor.h"
#include "platform/game_object.h"

#include <stdexcept>

LanguageField& ComponentTranslator::fieldOf(MLanguage language) {
    for (LanguageField& field : fields)
        if (field.language == language) return field;
    throw std::out_of_range(typeName() + " on '" + gameObject().name() + "' has no " + MLanguageName(language) +
                            " entry in its fields");
}

const LanguageField& ComponentTranslator::fieldOf(MLanguage language) const {
    return const_cast<ComponentTranslator*>(this)->fieldOf(language);
}

void ComponentTranslator::SetField(MLanguage language, std::string value) {
    fieldOf(language).explain = std::move(value);
}

void ComponentTranslator::InitText() {
    if (!fields.empty()) {
        std::optional<std::string> text;
        if (const LanguageSelector* selector = LanguageSelector::Instance()) {
            if (useLocalizationInFile) text = Localizor::GetLoc(ENField().explain, true);
            else text = fieldOf(selector->language).explain;
        } else {
            // Without a selector there is no current language, so the Chinese entry is used.
            text = WithLineBreaks(CNField().explain);
        }
        SetContent(text);
    }
    // Recorded even when fields is empty, so the watch leaves the text already on the label alone
    // and translates only later changes.
    lastContent = Content();
    if (keepingLocalizing) MonitoringText();
}

void ComponentTranslator::MonitoringText() { textMonitor = startRoutine(Watch()); }

fg::Routine ComponentTranslator::Watch() {
    while (true) {
        co_await fg::WaitRealSeconds{localizationInterval};
        const std::optional<std::string> now = Content();
        if (now != lastContent) {
            OnChangeText(now);
            lastContent = Content();  // the translation, so it is not translated again
        }
    }
}

void ComponentTranslator::OnChangeText(const std::optional<std::string>& text) {
    SetContent(Localizor::GetLoc(text.value_or(std::string()), true));
}

void ComponentTranslator::Reset() {
    fields.clear();
    for (MLanguage language : LanguageSelector::LanguageList()) fields.emplace_back(language, "undefined");
    // SetField throws without an EN entry, so this has to follow the loop that creates one.
    SetField(MLanguage::EN, Content().value_or(std::string()));
}

void ComponentTranslator::onDestroy() {
    // Watch loops without end, so it has to be stopped through its handle.
    if (textMonitor) stopRoutine(textMonitor);
    textMonitor = {};
}
