#pragma once
// The JSON text table "UILanguageTextConfig" (see localization_json_models.h), read from
// the resource folder through AssetsManager on first use and kept for the run.
#include "localization/localization_json_models.h"
#include "services/singleton2.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class JsonDataManager : public Singleton2<JsonDataManager> {
public:
    using SceneTexts = std::unordered_map<std::string, std::vector<std::string>>;

    JsonLocalizationModel LocalizationData;                    // the decoded asset
    std::unordered_map<std::int32_t, SceneTexts> LocalizationDic;  // scene index -> name -> texts

    // The texts of `TextName` in the scene at index `scenceID` of AllData, or nullopt
    // when there is no such scene or no such name in it.
    std::optional<std::vector<std::string>> FindLocalizationText(const std::string& TextName,
                                                                 std::int32_t scenceID) const;

    // Decodes the asset and fills LocalizationDic; the first record of a repeated
    // TextName wins. A missing asset leaves the table empty; text that is not valid JSON
    // or does not have the table's shape throws fg::ContentError.
    void ParseLocalizationData();

private:
    friend class Singleton2<JsonDataManager>;
    JsonDataManager() { ParseLocalizationData(); }
};
