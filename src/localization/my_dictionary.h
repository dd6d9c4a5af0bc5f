#pragma once
// The game's localization table: key -> texts by language.
#include "localization/multi_lang_dictionary.h"
#include "localization/my_dictionary_item.h"
#include "localization/my_loc_file_io.h"

#include <memory>

class MyDictionary : public MultiLangDictionary<MyDictionaryItem> {
public:
    MyDictionary() = default;
    // Reads the table through `io` (which may throw, see MyLocFileIO::Read) and keeps it.
    explicit MyDictionary(std::shared_ptr<MyLocFileIO> io);
    explicit MyDictionary(Map dic) : MultiLangDictionary<MyDictionaryItem>(std::move(dic)) {}
    explicit MyDictionary(const MultiLangDictionary<MyDictionaryItem>& other)
        : MultiLangDictionary<MyDictionaryItem>(other.Dic()) {}

    std::string GetExplain(const std::string& key, MLanguage mLanguage) const override;

    // The reader the table came from, or null.
    const std::shared_ptr<MyLocFileIO>& IO() const { return io_; }

private:
    std::shared_ptr<MyLocFileIO> io_;
};
