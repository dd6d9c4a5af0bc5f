#pragma once
// Assets: records (data), object templates, text files, and whatever loaders the
// backends add (pictures, sounds). All paths are relative to the assets folder.
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <stdexcept>
#include <string>

namespace fg {

class ContentRegistry;
class Log;

// Bad content: the message names the file, the object path and the field.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& path() const { return path_; }  // as loaded, e.g. "records/hooks/Lure"
    const std::string& name() const { return name_; }  // file stem, e.g. "Lure"

private:
    friend class AssetStore;
    std::string path_;
    std::string name_;
};

// A plain data asset with registered fields. Shared, read-mostly.
class Record : public Asset {};

// A text file ("Localizing" XML, text tables).
class TextAsset : public Asset {
public:
    std::string text;
};

struct TemplateData;  // the parsed object tree, engine-internal

// An object template, created in a scene with World::instantiate.
class Template : public Asset {
public:
    std::shared_ptr<const TemplateData> data;
};

class AssetStore {
public:
    using Loader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, AssetStore& store)>;

    AssetStore(std::filesystem::path root, ContentRegistry& registry, Log& log);

    // Loads (once) the asset at `path`: "x/y" finds x/y.json (a record or template) and
    // then x/y with the extensions that have loaders; "x/y.ext" names the file exactly.
    // Returns nullptr when nothing is there. Bad content throws ContentError.
    std::shared_ptr<Asset> load(const std::string& path);
    template <class T> std::shared_ptr<T> load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(load(path));
    }
    // Like load, but a missing file is a ContentError too.
    std::shared_ptr<Asset> require(const std::string& path);
    // The engine's resource folder lookup (assets/resources/...), for the game's
    // load-by-path needs.
    std::shared_ptr<Asset> loadResource(const std::string& path) { return load("resources/" + path); }

    // Adds a loader for files ending in `extension` (".png", ".wav").
    void addLoader(const std::string& extension, Loader loader);

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path fileFor(const std::string& path) const;
    ContentRegistry& registry() { return registry_; }
    Log& log() { return log_; }

private:
    std::shared_ptr<Asset> loadFile(const std::filesystem::path& file, const std::string& path);

    std::filesystem::path root_;
    ContentRegistry& registry_;
    Log& log_;
    std::map<std::string, std::shared_ptr<Asset>> cache_;
    std::set<std::string> loading_;  // paths being loaded: records may refer to records
    std::map<std::string, Loader> loaders_;
};

// The whole of `file` in one read (a stream copy costs far more in the browser build);
// throws ContentError naming the file when it cannot be read.
std::string readWholeFile(const std::filesystem::path& file);

}  // namespace fg
