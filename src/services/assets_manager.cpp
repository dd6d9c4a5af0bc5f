/*
 * Keeps loaded assets by path, so repeated requests skip the store.
 */
#include "services/assets_manager.h"

void AssetsManager::UseStore(fg::AssetStore* store) {
    // Setting the same store again keeps the cache.
    if (store == store_) return;
    store_ = store;
    assetsCache.clear();
}

std::shared_ptr<fg::Asset> AssetsManager::GetAsset(const std::string& path) {
    if (auto it = assetsCache.find(path); it != assetsCache.end()) return it->second;
    if (store_ == nullptr) return nullptr;
    std::shared_ptr<fg::Asset> asset = store_->loadResource(path);
    // A null result is cached too, so a failed path is not retried until the store changes.
    assetsCache.emplace(path, asset);
    return asset;
}
