/*
 * Fills the table from a reader and passes lookups on to the base class.
 */
#include "localization/my_dictionary.h"

// The base is initialised before io_, so io is read before it is moved from; a null io gives an
// empty table.
MyDictionary::MyDictionary(std::shared_ptr<MyLocFileIO> io)
    : MultiLangDictionary<MyDictionaryItem>(io ? io->Read() : Map()), io_(std::move(io)) {}

std::string MyDictionary::GetExplain(const std::string& key, MLanguage mLanguage) const {
    return MultiLangDictionary<MyDictionaryItem>::GetExplain(key, mLanguage);
}
