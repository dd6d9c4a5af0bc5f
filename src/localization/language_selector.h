#pragma once
// The holder of the current language and of the list of supported languages. Normally
// placed in the first scene with its language set there; it survives scene loads, and a
// selector placed in a later scene takes over from it when created. When none exists,
// the first lookup that needs the language creates one with CN.
#include "localization/m_language.h"
#include "platform/component.h"
#include "platform/object.h"

#include <optional>
#include <vector>

class LanguageSelector : public fg::Component {
public:
    LanguageSelector();

    // The current selector (the last one created), empty once it is destroyed.
    static fg::Ref<LanguageSelector> instance;
    // The supported languages, built on demand; every constructor rebuilds it.
    static std::optional<std::vector<MLanguage>> languageList;

    MLanguage language = MLanguage::CN;  // editor-set: the current language
    bool inited = false;                 // nothing reads it

    // The live `instance`; else the first active selector of the current
    // LocalizationHost's world, or a new one created there (CreateInstance). nullptr
    // only when there is no LocalizationHost to look in.
    static LanguageSelector* Instance();
    // A new object "LanguageSelector" with a selector on it, in the current
    // LocalizationHost's world; does nothing without a host.
    static void CreateInstance();
    // Every language, in declaration order (CN, EN).
    static const std::vector<MLanguage>& LanguageList();
    // The live selector's language, or none without one: what labels that cache a
    // translation compare to know when to translate again.
    static std::optional<MLanguage> CurrentLanguage() {
        const LanguageSelector* selector = instance.get();
        return selector ? std::optional<MLanguage>(selector->language) : std::nullopt;
    }

    // Becomes `instance` (also when another selector existed), survives scene loads, and
    // takes the world's --lang language when one was given.
    void onCreate() override;

private:
    static std::vector<MLanguage> allLanguages() { return {MLanguage::CN, MLanguage::EN}; }
};
