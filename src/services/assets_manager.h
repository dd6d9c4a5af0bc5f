#pragma once
// A cache of resources loaded by path from the engine's resource folder
// (assets/resources/...). A path is loaded at most once per store: a path that gave
// nothing keeps giving nullptr without another look at the disk.
//
// The app hands over the world's store at start-up and takes it back before the world
// goes: AssetsManager::Instance().UseStore(&world.assets()) ... UseStore(nullptr).
// Main thread only.
#include "platform/assets.h"
#include "services/singleton2.h"

#include <map>
#include <memory>
#include <string>

class AssetsManager : public Singleton2<AssetsManager> {
public:
    // Sets the store resources are loaded from (not owned; nullptr detaches it). Handing
    // over a different store empties the cache, since its entries came from another
    // asset folder.
    void UseStore(fg::AssetStore* store);

    // The resource at `path`, from the cache or loaded and cached (nullptr included).
    // With no store set it returns nullptr, logs nothing and caches nothing. Bad content
    // throws fg::ContentError from the store, and nothing is cached for the path.
    std::shared_ptr<fg::Asset> GetAsset(const std::string& path);
    template <class T>
    std::shared_ptr<T> GetAsset(const std::string& path) {
        return std::dynamic_pointer_cast<T>(GetAsset(path));
    }

private:
    friend class Singleton2<AssetsManager>;
    AssetsManager() = default;

    fg::AssetStore* store_ = nullptr;
    std::map<std::string, std::shared_ptr<fg::Asset>> assetsCache;
};
