/*
 * Keeps one process-wide map from key to type-erased shared asset, with lookup and store each
 * holding the same mutex for just their own call.
 */
#include "platform/assets/Asset.h"

#include <mutex>
#include <unordered_map>

namespace tavrel {

namespace {
std::mutex g_cacheMutex;
std::unordered_map<std::string, std::shared_ptr<const void>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const void>> cache;
    return cache;
}
} // namespace

std::shared_ptr<const void> FindCachedAsset(const std::string& key) {
    std::lock_guard lock(g_cacheMutex);
    auto it = Cache().find(key);
    return it == Cache().end() ? nullptr : it->second;
}

void CacheAsset(const std::string& key, std::shared_ptr<const void> asset) {
    std::lock_guard lock(g_cacheMutex);
    // A key already present gets the new asset; holders of the earlier pointer keep theirs.
    Cache()[key] = std::move(asset);
}

} // namespace tavrel
