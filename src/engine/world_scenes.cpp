// Scenes: the build list, load requests and the replacement of the current scene.
#include "engine/object_builder.h"
#include "platform/json_text.h"
#include "platform/world.h"

namespace fg {

// Fills buildList_ from scenes/build.json, where an entry's place in the array becomes its build
// index. A missing file, bad syntax or a malformed entry is thrown as ContentError with the file's
// path in the message.
void World::loadBuildList() {
    auto asset = assets_.load<TextAsset>("scenes/build.json");
    const std::string file = (assets_.root() / "scenes/build.json").string();
    if (!asset) throw ContentError(file + ": missing (the list of scenes, index 0 first)");
    Json json;
    try {
        json = parseJsonText(asset->text);
    } catch (const Json::exception& e) {  // bad syntax, too deep, or a number too large (1e999)
        throw ContentError(file + ": invalid JSON: " + e.what());
    }
    // An empty "scenes" array passes this check and gives an empty list, after which both
    // loadScene and loadSceneNow refuse any index.
    if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array())
        throw ContentError(file + ": expected {\"scenes\": [{\"name\": ..., \"file\": ...}, ...]}");
    std::vector<SceneInfo> scenes;
    for (std::size_t i = 0; i < json["scenes"].size(); ++i) {
        const Json& s = json["scenes"][i];
        // The order matters: each key is known to exist before its type is read.
        if (!s.is_object() || !s.contains("name") || !s.contains("file") || !s["name"].is_string() || !s["file"].is_string())
            throw ContentError(file + ": scenes[" + std::to_string(i) + "] needs a \"name\" and a \"file\"");
        scenes.push_back({s["name"].get<std::string>(), s["file"].get<std::string>()});
    }
    // Replaced only once every entry has passed, so a throw above leaves the earlier list in
    // place.
    buildList_ = std::move(scenes);
}

// Linear search on the exact name. When two entries share a name the first wins, and the second
// can be reached only by its index.
int World::buildIndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return kNoScene;
}

// Records a request and replaces nothing itself. A later valid request overwrites an earlier one,
// while an unknown name is logged and leaves any pending request standing.
void World::loadScene(const std::string& name) {
    const int index = buildIndexOf(name);
    if (index == kNoScene) {
        log_.error("Scene '" + name + "' is not in the build list");
        return;
    }
    pendingScene_ = index;
}

void World::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        log_.error("Scene index " + std::to_string(buildIndex) + " is outside the build list");
        return;
    }
    pendingScene_ = buildIndex;
}

void World::loadSceneNow(const std::string& name) {
    const int index = buildIndexOf(name);
    if (index == kNoScene) throw ContentError("scene '" + name + "' is not in the build list");
    loadSceneNow(index);
}

// Replaces the scene at once, throwing ContentError where loadScene would log. The index, the file
// and the build are all dealt with before the first object is destroyed.
void World::loadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size()))
        throw ContentError("scene index " + std::to_string(buildIndex) + " is outside the build list");
    const SceneInfo& info = buildList_[static_cast<std::size_t>(buildIndex)];
    auto tmpl = assets_.load<Template>(info.file);
    if (!tmpl || !tmpl->data) throw ContentError("scene '" + info.name + "': no scene file at '" + info.file + "'");
    // Build first: bad content leaves the current scene as it was.
    ObjectBuilder builder(*this, assets_);
    BuiltObjects built = builder.build(*tmpl->data);

    for (Transform* root : rootTransforms()) {
        GameObject& o = root->gameObject();
        // Roots marked kSurvivorScene are carried over into the new scene.
        if (o.scene_ != kSurvivorScene) destroyNow(o);
    }
    std::erase_if(objects_, [](const auto& p) { return p == nullptr; });
    compactHookLists();

    // Name and index are set before registerBatch, so code it runs already sees the new scene as
    // the active one.
    activeSceneName_ = info.name;
    activeSceneIndex_ = buildIndex;
    std::vector<GameObject*> batch;
    // The raw pointers are gathered before ownership moves to objects_, because the unique owners
    // in built.objects are empty afterwards.
    for (auto& owned : built.objects) batch.push_back(owned.get());
    for (auto& owned : built.objects) objects_.push_back(std::move(owned));
    registerBatch(batch, buildIndex);
}

// Turns a ContentError into a log entry instead of letting it reach the caller; other exception
// types still pass through.
void World::performSceneLoad(int buildIndex) {
    try {
        loadSceneNow(buildIndex);
    } catch (const ContentError& e) {
        log_.error(std::string("Scene not loaded: ") + e.what());
    }
}

}  // namespace fg
