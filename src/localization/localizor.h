#pragma once
// The bilingual lookup. The table is read from the XML data asset "Localizing" (see
// MyLocFileIO) on the first lookup and kept for the run; each entry holds every
// language, so a change of language needs no reload.
//
//   std::optional<std::string> title = Localizor::GetLoc(item->DisplayName, true);
//
// A lookup gives the entry's text in the current language (LanguageSelector), or
// nullopt when the key has no entry or the entry has no text in that language: there is
// no fallback to the other language or to the key. The flag changes nothing; callers
// pass true. Main thread only.
#include "localization/my_dictionary.h"
#include "localization/my_loc_file_io.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Localizor {
public:
    Localizor() = delete;

    static std::string path;                       // resource path of the data asset: "Localizing"
    static std::shared_ptr<MyLocFileIO> fileIO;     // the reader, for `path`
    static MyDictionary localizingDataDic;          // the table
    static bool inited;                             // the table has been read

    // Same as GetText.
    static std::optional<std::string> GetLoc(const std::string& word, bool flag = true);
    // Reads the table first if that has not happened yet. A table that cannot be read
    // (fg::XmlError) throws to the caller; the next lookup tries again.
    static std::optional<std::string> GetText(const std::string& _uniqueID, bool flag = true);
    // The lookup itself, on the table as it is. An empty key has no entry.
    static std::optional<std::string> GetTextAfterInit(const std::string& _uniqueID, bool flag = true);
    // Reads the table through `fileIO`, marks it read, then runs DictionaryCheck.
    static void LoadTable();
    // Looks every key up once in the current language (which finds or creates the
    // language selector when the table is not empty).
    static void DictionaryCheck();

    // Replaces every occurrence of each word (in array order) inside the sentence by the
    // word's translation; a word without one is removed. Empty words are skipped.
    static std::string LocalizeFragment(std::string sentence, const std::vector<std::string>& words);
    // For text with <markup>: the key is looked up with its angle brackets written as
    // square brackets, and the found text gets its square brackets back as angle ones.
    static std::optional<std::string> GetLocOnRichText(const std::string& word);
    // Looks each word up and discards the results (loads the table).
    static void GetLoctoFile(const std::vector<std::string>& words);
    template <class T, class Selector>
    static void GetLoctoFile(const std::vector<T>& list, Selector selector) {
        std::vector<std::string> words;
        words.reserve(list.size());
        for (const T& element : list) words.push_back(selector(element));
        GetLoctoFile(words);
    }
};
