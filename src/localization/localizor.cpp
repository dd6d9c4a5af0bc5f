/*
 * Looks texts up in a static table that is loaded on demand: GetText loads it when inited is
 * false, then GetTextAfterInit picks the entry's text in the selector's language. The fragment,
 * rich text and word list functions go through GetText, so they trigger the load too.
 */
#include "localization/localizor.h"

#include "localization/language_selector.h"

#include <algorithm>

std::string Localizor::path = "Localizing";
// Has to stay below path: statics in one source file are initialized in order of definition, and
// this one reads path.
std::shared_ptr<MyLocFileIO> Localizor::fileIO = std::make_shared<MyLocFileIO>(Localizor::path);
MyDictionary Localizor::localizingDataDic;
bool Localizor::inited = false;

namespace {

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    // An empty string is found at every position, so the loop below would not end.
    if (what.empty()) return;
    // The search resumes behind the inserted text, so a translation that contains the word is not
    // replaced again: "a" to "aa" turns "aba" into "aabaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

std::string swapBrackets(std::string text, char openFrom, char closeFrom, char openTo, char closeTo) {
    for (char& c : text) {
        if (c == openFrom) c = openTo;
        else if (c == closeFrom) c = closeTo;
    }
    return text;
}

}  // namespace

std::optional<std::string> Localizor::GetLoc(const std::string& word, bool flag) { return GetText(word, flag); }

std::optional<std::string> Localizor::GetText(const std::string& _uniqueID, bool flag) {
    if (!inited) LoadTable();
    return GetTextAfterInit(_uniqueID, flag);
}

std::optional<std::string> Localizor::GetTextAfterInit(const std::string& _uniqueID, bool /*flag*/) {
    // Tested before the selector is requested, so an unknown key does not create one, and before
    // the indexer, which throws on a missing key.
    if (!localizingDataDic.ContainsKey(_uniqueID)) return std::nullopt;
    const LanguageSelector* selector = LanguageSelector::Instance();
    // Without a world to hold a selector, the language is the one a new selector gets.
    const MLanguage language = selector ? selector->language : MLanguage::CN;
    const MyDictionaryItem& item = localizingDataDic[_uniqueID];
    if (!item.ContainsKey(language)) return std::nullopt;
    return item[language];
}

void Localizor::LoadTable() {
    localizingDataDic = MyDictionary(fileIO);
    // Set only after the table is built, so a failed read leaves it false and the next lookup
    // retries.
    inited = true;
    DictionaryCheck();
}

void Localizor::DictionaryCheck() {
    for (const auto& entry : localizingDataDic) (void)GetTextAfterInit(entry.first, true);
}

std::string Localizor::LocalizeFragment(std::string sentence, const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        if (word.empty()) continue;
        const std::optional<std::string> translated = GetText(word, true);
        // Words are applied one after another, so a later word can also match inside an earlier
        // word's translation; their order matters.
        replaceAll(sentence, word, translated.value_or(std::string()));
    }
    return sentence;
}

std::optional<std::string> Localizor::GetLocOnRichText(const std::string& word) {
    // For example, <b>Hi</b> is looked up as [b]Hi[/b].
    std::optional<std::string> found = GetText(swapBrackets(word, '<', '>', '[', ']'), true);
    if (!found) return std::nullopt;
    return swapBrackets(std::move(*found), '[', ']', '<', '>');
}

void Localizor::GetLoctoFile(const std::vector<std::string>& words) {
    for (const std::string& word : words) (void)GetText(word, true);
}
