/*
 * Loads assets by a path relative to the root folder and keeps them for later requests. load()
 * checks the cache, fileFor() turns the path into a file, and loadFile() builds a record, a
 * template or a text asset from JSON, or calls the loader registered for the extension. Loading
 * may come back into the store when one asset names another, and loading_ catches cycles in that.
 * A path without a file gives null from load(), while a file that cannot be read or parsed throws.
 */
#include "platform/assets.h"

#include "engine/template_data.h"
#include "platform/content.h"
#include "platform/json_text.h"

#include <fstream>
#include <set>

namespace fg {

std::string readWholeFile(const std::filesystem::path& file) {
    // Opened at its end so that tellg() gives the size; binary mode keeps that count equal to the
    // bytes read.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) throw ContentError(file.string() + ": cannot be read");
    const std::streamoff size = in.tellg();
    if (size < 0) throw ContentError(file.string() + ": cannot be read");
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) throw ContentError(file.string() + ": cannot be read");
    return bytes;
}

AssetStore::AssetStore(std::filesystem::path root, ContentRegistry& registry, Log& log)
    : root_(std::move(root)), registry_(registry), log_(log) {
    auto text = [](const std::filesystem::path& file, AssetStore&) -> std::shared_ptr<Asset> {
        auto asset = std::make_shared<TextAsset>();
        asset->text = readWholeFile(file);
        return asset;
    };
    addLoader(".txt", text);
    addLoader(".xml", text);
    addLoader(".csv", text);
}

// A second loader for the same extension replaces the first.
void AssetStore::addLoader(const std::string& extension, Loader loader) { loaders_[extension] = std::move(loader); }

// For "ui/menu" the file ui/menu.json wins over ui/menu.txt, and the registered extensions are
// tried only after it. A path with its own extension is tried as written first. An empty result
// means that nothing was found.
std::filesystem::path AssetStore::fileFor(const std::string& path) const {
    const std::filesystem::path exact = root_ / path;
    if (exact.has_extension() && std::filesystem::is_regular_file(exact)) return exact;
    std::filesystem::path json = root_ / (path + ".json");
    if (std::filesystem::is_regular_file(json)) return json;
    for (const auto& [extension, loader] : loaders_) {
        std::filesystem::path candidate = root_ / (path + extension);
        if (std::filesystem::is_regular_file(candidate)) return candidate;
    }
    return {};
}

std::shared_ptr<Asset> AssetStore::load(const std::string& path) {
    // Keyed by the path as requested, so "table" and "table.json" are separate entries even when
    // both lead to the same file.
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    // Paths stay inside the assets folder.
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') return nullptr;
    const std::filesystem::path file = fileFor(path);
    if (file.empty()) return nullptr;
    std::shared_ptr<Asset> asset = loadFile(file, path);
    // Reached only after a successful load: a failed one leaves no entry, and neither does a
    // missing file, so both are tried again on the next request.
    cache_[path] = asset;
    return asset;
}

std::shared_ptr<Asset> AssetStore::require(const std::string& path) {
    std::shared_ptr<Asset> asset = load(path);
    if (!asset) throw ContentError("no asset at '" + path + "' (looked under " + root_.string() + ")");
    return asset;
}

std::shared_ptr<Asset> AssetStore::loadFile(const std::filesystem::path& file, const std::string& path) {
    // Records may refer to records; a loop would never end.
    if (!loading_.insert(path).second) throw ContentError(file.string() + ": refers back to itself through other assets");
    // Takes the path out of loading_ on every way out, exceptions included. Without that, a file
    // that failed once would be reported as a cycle on the next try.
    struct Done {
        std::set<std::string>& loading;
        const std::string& path;
        ~Done() { loading.erase(path); }
    } done{loading_, path};

    std::shared_ptr<Asset> asset;
    const std::string extension = file.extension().string();
    // Asking for "table.json" by its full name gives the raw text, even if the file holds a
    // record; asking for "table" interprets it.
    const bool explicitExtension = std::filesystem::path(path).has_extension();
    if (extension == ".json" && !explicitExtension) {
        const std::string text = readWholeFile(file);
        Json json;
        try {
            json = parseJsonText(text);
        } catch (const Json::exception& e) {  // bad syntax, too deep, or a number too large (1e999)
            throw ContentError(file.string() + ": invalid JSON: " + e.what());
        }
        LoadContext ctx(*this, file.string());
        if (json.is_object() && json.contains("record")) {
            if (!json["record"].is_string()) ctx.fail("\"record\" must name a record type");
            const ComponentType* type = registry_.find(json["record"].get<std::string>());
            // A registered type that has no createRecord is reported as unknown too, since it
            // cannot be built as a record.
            if (!type || !type->createRecord) ctx.fail("unknown record type '" + json["record"].get<std::string>() + "'");
            std::shared_ptr<Record> record = type->createRecord();
            ContentRegistry::readFields(*type, type->selfOfRecord(record.get()), json, ctx, {"record"});
            // Runs after all fields have been read and before the record is handed out or cached.
            ctx.runFixups();
            asset = record;
        } else if (json.is_object() && (json.contains("object") || json.contains("scene"))) {
            auto data = std::make_shared<TemplateData>();
            data->file = file.string();
            // A single object is wrapped in an array, so a template has the same form as a scene
            // with its list. If a file has both keys, "object" wins; a scene without "objects"
            // gives an empty list.
            if (json.contains("object")) data->objects = Json::array({json["object"]});
            else data->objects = json.value("objects", Json::array());
            auto tmpl = std::make_shared<Template>();
            tmpl->data = data;
            asset = tmpl;
        } else {
            // A JSON text table, read by the game itself.
            auto textAsset = std::make_shared<TextAsset>();
            textAsset->text = text;
            asset = textAsset;
        }
    } else if (extension == ".json") {
        auto textAsset = std::make_shared<TextAsset>();
        textAsset->text = readWholeFile(file);
        asset = textAsset;
    } else {
        auto it = loaders_.find(extension);
        if (it == loaders_.end()) throw ContentError(file.string() + ": no loader for '" + extension + "' files");
        asset = it->second(file, *this);
        if (!asset) throw ContentError(file.string() + ": could not be loaded");
    }
    // Set here for every kind of asset, so loaders need not do it, but a loader cannot read them
    // yet. Loading "ui/menu" gives the path "ui/menu" and the name "menu".
    asset->path_ = path;
    asset->name_ = file.stem().string();
    return asset;
}

}  // namespace fg
