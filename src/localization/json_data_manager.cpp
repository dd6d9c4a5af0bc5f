/*
 * Decodes the scene text table into typed records, then indexes them by scene position and text
 * name. ParseLocalizationData drives the readers from the document down through scenes to texts,
 * and each reader hands on a path such as AllData[0].Data[2], so a shape error names the exact
 * spot. Lookups use only LocalizationDic, which the constructor fills by running the parse.
 */
#include "localization/json_data_manager.h"

#include "platform/content.h"
#include "platform/json_text.h"
#include "services/assets_manager.h"

namespace {

constexpr const char* kAsset = "UILanguageTextConfig";

// A plain-record reader: absent members keep their defaults, members of the wrong kind
// are content errors naming where they are.
[[noreturn]] void wrongKind(const std::string& where, const char* expected) {
    throw fg::ContentError(std::string("resources/") + kAsset + ": " + (where.empty() ? "the document" : where) +
                           " must be " + expected);
}

// Gives null both for an absent member and for an explicit JSON null, so either one leaves the
// caller's default in place.
const fg::Json* member(const fg::Json& object, const char* name, const std::string& where) {
    if (!object.is_object()) wrongKind(where, "an object");
    auto it = object.find(name);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

void readString(const fg::Json& object, const char* name, const std::string& where, std::string& out) {
    if (const fg::Json* v = member(object, name, where)) {
        if (!v->is_string()) wrongKind(where + "." + name, "a string");
        out = v->get<std::string>();
    }
}

template <class T, class ReadElement>
void readList(const fg::Json& object, const char* name, const std::string& where, std::vector<T>& out,
              ReadElement readElement) {
    const fg::Json* v = member(object, name, where);
    if (!v) return;
    const std::string path = where.empty() ? std::string(name) : where + "." + name;
    if (!v->is_array()) wrongKind(path, "a list");
    for (std::size_t i = 0; i < v->size(); ++i) out.push_back(readElement((*v)[i], path + "[" + std::to_string(i) + "]"));
}

LocalizationDataModel readText(const fg::Json& json, const std::string& where) {
    LocalizationDataModel model;
    readString(json, "TextName", where, model.TextName);
    readList(json, "TextLanguage", where, model.TextLanguage, [](const fg::Json& v, const std::string& at) {
        // A null element becomes an empty string instead of being dropped, so later languages keep
        // their index: [null, "Start"] still has "Start" at 1.
        if (v.is_null()) return std::string();
        if (!v.is_string()) wrongKind(at, "a string");
        return v.get<std::string>();
    });
    return model;
}

LocalizationScenceDataModel readScene(const fg::Json& json, const std::string& where) {
    LocalizationScenceDataModel model;
    readString(json, "ScenceName", where, model.ScenceName);
    readList(json, "Data", where, model.Data, readText);
    return model;
}

}  // namespace

void JsonDataManager::ParseLocalizationData() {
    auto asset = AssetsManager::Instance().GetAsset<fg::TextAsset>(kAsset);
    if (!asset) return;
    fg::Json json;
    try {
        json = fg::parseJsonText(asset->text);
    } catch (const fg::Json::exception& e) {  // bad syntax, too deep, or a number too large (1e999)
        throw fg::ContentError(std::string("resources/") + kAsset + ": invalid JSON: " + e.what());
    }
    // readList appends to its output, so without this reset a second parse would add its scenes
    // after the earlier ones.
    LocalizationData = JsonLocalizationModel{};
    readList(json, "AllData", "", LocalizationData.AllData, readScene);
    for (std::size_t i = 0; i < LocalizationData.AllData.size(); ++i) {
        // The key is the scene's position, starting at 0, and ScenceName plays no part. Indexing
        // creates the entry even for a scene with no texts.
        SceneTexts& texts = LocalizationDic[static_cast<std::int32_t>(i)];
        for (const LocalizationDataModel& data : LocalizationData.AllData[i].Data)
            texts.try_emplace(data.TextName, data.TextLanguage);
    }
}

std::optional<std::vector<std::string>> JsonDataManager::FindLocalizationText(const std::string& TextName,
                                                                              std::int32_t scenceID) const {
    auto scene = LocalizationDic.find(scenceID);
    if (scene == LocalizationDic.end()) return std::nullopt;
    auto text = scene->second.find(TextName);
    if (text == scene->second.end()) return std::nullopt;
    // The caller receives a copy, so changing the result leaves the table as it was.
    return text->second;
}
