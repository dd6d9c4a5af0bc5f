/*
 * Turns the XML asset into the key-to-item table. Read has LoadDic fill the shared document
 * member, walks its Data elements, and drops the document again on the way out.
 */
#include "localization/my_loc_file_io.h"

#include "localization/language_selector.h"
#include "localization/line_breaks.h"
#include "localization/localization_host.h"
#include "platform/world.h"

namespace {

// Drops the document however the read ends, so it is held only while reading.
struct UnloadAtEnd {
    MyLocFileIO& io;
    ~UnloadAtEnd() { io.UnloadDic(); }
};

}  // namespace

void MyLocFileIO::LoadDic() {
    LocalizationHost* host = LocalizationHost::Current();
    std::shared_ptr<fg::TextAsset> asset;
    // The cast also gives null for an asset that is not text, which is then treated like a missing
    // one.
    if (host) asset = std::dynamic_pointer_cast<fg::TextAsset>(host->world().assets().loadResource(path));
    if (!asset) {
        if (host) host->world().log().message("TextAsset Load Failed");
        // Read dereferences document without a check, so it must hold a value even when nothing
        // was loaded.
        document.emplace();
        return;
    }
    document = fg::XmlDocument::parse(asset->text);
}

MyLocFileIO::Table MyLocFileIO::Read() {
    Table table;
    // Declared before LoadDic so that a parse error thrown there still resets document.
    UnloadAtEnd unload{*this};
    LoadDic();
    for (const fg::XmlNode& node : document->selectNodes("Localizing/Data")) {
        const std::string key = WithLineBreaks(node.child("UniqueID").innerText());
        if (key.empty()) continue;
        auto [it, added] = table.try_emplace(key);
        MyDictionaryItem& item = it->second;
        for (MLanguage lang : LanguageSelector::LanguageList()) {
            const fg::XmlNode text = node.child(MLanguageName(lang));
            // A language without an element gets no text, but the key stays in the table.
            if (!text) continue;
            // A repeated key overwrites the texts it gives and keeps the others.
            if (added) item.AddExplain(lang, WithLineBreaks(text.innerText()));
            else item.SetExplain(lang, WithLineBreaks(text.innerText()));
        }
    }
    return table;
}
