#pragma once
// Reads the game's localization table from its XML data asset:
//
//   <Localizing>
//     <Data><UniqueID>Start</UniqueID><CN>开始</CN><EN>Start</EN></Data>
//   </Localizing>
//
// One Data element per text, in document order; the two-character sequence \n in a key
// or text stands for a line break. A repeated UniqueID overwrites the texts it gives.
#include "localization/loc_file_io.h"
#include "localization/my_dictionary_item.h"
#include "platform/xml.h"

#include <optional>
#include <string>
#include <unordered_map>

class MyLocFileIO : public LocFileIO {
public:
    using Table = std::unordered_map<std::string, MyDictionaryItem>;

    explicit MyLocFileIO(std::string path) : LocFileIO(std::move(path)) {}

    // The table in the data asset. A missing asset logs "TextAsset Load Failed" and
    // reads as empty; text that is not well-formed XML throws fg::XmlError.
    virtual Table Read();
    // Loads and parses the asset into `document` (an empty document when it is missing).
    void LoadDic();
    void UnloadDic() { document.reset(); }

    // The parsed document while reading; empty otherwise.
    std::optional<fg::XmlDocument> document;
};
