#pragma once
// A test world whose resource folder holds a given "Localizing" table, with the
// localization statics reset before and after.
#include "localization/language_selector.h"
#include "localization/localization_host.h"
#include "localization/localizor.h"
#include "support/test_world.h"

#include <memory>
#include <optional>
#include <string>

namespace fg::test {

inline void resetLocalization() {
    Localizor::inited = false;
    Localizor::localizingDataDic = MyDictionary();
    LanguageSelector::instance = nullptr;
}

// <Data> entries of a table: {key, CN or nullptr, EN or nullptr}.
struct Entry {
    const char* key;
    const char* cn;
    const char* en;
};

inline std::string localizingXml(std::initializer_list<Entry> entries) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Localizing>\n";
    for (const Entry& e : entries) {
        xml += "  <Data><UniqueID>" + std::string(e.key) + "</UniqueID>";
        if (e.cn) xml += "<CN>" + std::string(e.cn) + "</CN>";
        if (e.en) xml += "<EN>" + std::string(e.en) + "</EN>";
        xml += "</Data>\n";
    }
    return xml + "</Localizing>\n";
}

struct LocalizationWorld {
    // `xml`: the text of resources/Localizing.xml, or none for a missing asset.
    explicit LocalizationWorld(std::optional<std::string> xml, std::optional<MLanguage> language = std::nullopt) {
        if (xml) dir.write("resources/Localizing.xml", *xml);
        resetLocalization();
        tw = std::make_unique<TestWorld>(dir.path());
        (*tw)->addSystem(std::make_unique<LocalizationHost>(**tw, language));
    }
    ~LocalizationWorld() {
        tw.reset();
        resetLocalization();
    }
    World& world() { return **tw; }
    CaptureSink& log() { return tw->log; }

    // A selector placed in a scene carrying `language` (set before its creation, as
    // a scene's fields are).
    LanguageSelector& placeSelector(MLanguage language) {
        GameObject* o = world().createObject("Placed Selector");
        o->setActive(false);
        auto* s = o->addComponent<LanguageSelector>();
        s->language = language;
        o->setActive(true);
        return *s;
    }

    TempDir dir;
    std::unique_ptr<TestWorld> tw;
};

}  // namespace fg::test
