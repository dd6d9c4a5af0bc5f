/*
 * Keeps one static reference to the current selector. Instance resolves it in order: the live
 * reference, a search of the current host's world, then a newly created object. onCreate makes
 * each new selector take the reference over.
 */
#include "localization/language_selector.h"

#include "localization/localization_host.h"
#include "platform/world.h"

fg::Ref<LanguageSelector> LanguageSelector::instance;
std::optional<std::vector<MLanguage>> LanguageSelector::languageList;

LanguageSelector::LanguageSelector() { languageList = allLanguages(); }

LanguageSelector* LanguageSelector::Instance() {
    if (instance) return instance.get();
    LocalizationHost* host = LocalizationHost::Current();
    if (!host) return nullptr;
    instance = host->world().findObjectOfType<LanguageSelector>();
    if (!instance) CreateInstance();
    return instance.get();
}

void LanguageSelector::CreateInstance() {
    LocalizationHost* host = LocalizationHost::Current();
    if (!host) return;
    fg::GameObject* object = host->world().createObject("LanguageSelector");
    instance = object->addComponent<LanguageSelector>();
}

const std::vector<MLanguage>& LanguageSelector::LanguageList() {
    // Covers a request for the list before any selector has been constructed.
    if (!languageList) languageList = allLanguages();
    return *languageList;
}

void LanguageSelector::onCreate() {
    instance = this;
    world().markToSurvive(&gameObject());
    // Asks the selector's own world for its host rather than Current(), so with two worlds alive
    // each selector takes the language of its own.
    if (const LocalizationHost* host = world().system<LocalizationHost>(); host && host->language())
        language = *host->language();
}
