#pragma once
// Puts a label's text in the current language when first started: either its own text
// for that language (`fields`), or the localization table's translation of its English
// text (`useLocalizationInFile`). With `keepingLocalizing` it keeps watching the label
// and translates whatever other code writes into it, checking every
// `localizationInterval` seconds of real time.
//
// The subclasses only say how to read and write one kind of label (Content).
#include "localization/language_field.h"
#include "platform/component.h"
#include "platform/routine.h"

#include <optional>
#include <string>
#include <vector>

class ComponentTranslator : public fg::Component {
public:
    std::vector<LanguageField> fields;   // editor-set: one entry per language; empty: leave the text
    bool useLocalizationInFile = false;  // editor-set: translate the EN entry through the table
    bool keepingLocalizing = false;      // editor-set: keep translating new text
    float localizationInterval = 0.5f;   // real seconds between two checks of the label
    fg::RoutineHandle textMonitor;       // the running watch routine
    std::optional<std::string> lastContent;  // the label text seen at the last check

    // The first entry of that language; std::out_of_range when there is none.
    const LanguageField& ENField() const { return fieldOf(MLanguage::EN); }
    const LanguageField& CNField() const { return fieldOf(MLanguage::CN); }
    // Sets the text of the first entry of `language`; std::out_of_range when there is none.
    void SetField(MLanguage language, std::string value);

    // The label's text. The base has no label: it reads nullopt and ignores writes.
    virtual std::optional<std::string> Content() { return std::nullopt; }
    virtual void SetContent(const std::optional<std::string>& /*text*/) {}

    // Chooses and sets the text (see the class comment), then starts watching when asked.
    // A missing entry for the language needed throws, leaving the label as it was.
    virtual void InitText();
    // Starts the watch routine and keeps its handle in textMonitor.
    virtual void MonitoringText();
    // The label becomes the table's translation of `text` (empty without one).
    virtual void OnChangeText(const std::optional<std::string>& text);

    // Editor reset: one entry per language, each "undefined", then the EN entry takes the
    // label's current text.
    void Reset();

    void onStart() override { InitText(); }
    void onDestroy() override;

private:
    LanguageField& fieldOf(MLanguage language);
    const LanguageField& fieldOf(MLanguage language) const;
    fg::Routine Watch();
};
