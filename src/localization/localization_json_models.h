#pragma once
// The JSON text table "UILanguageTextConfig": texts by scene, each with its texts by
// language (element 0 Chinese, element 1 English).
//
//   {"AllData": [{"ScenceName": "Hub World",
//                 "Data": [{"TextName": "Start", "TextLanguage": ["开始", "Start"]}]}]}
#include <string>
#include <vector>

struct LocalizationDataModel {
    std::string TextName;
    std::vector<std::string> TextLanguage;
};

struct LocalizationScenceDataModel {
    std::string ScenceName;  // for people reading the file; scenes are found by position
    std::vector<LocalizationDataModel> Data;
};

struct JsonLocalizationModel {
    std::vector<LocalizationScenceDataModel> AllData;
};
