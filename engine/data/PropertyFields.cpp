#include "engine/data/PropertyFields.h"

#include <unordered_map>
#include <utility>

namespace engine::detail {

namespace {

struct KnownAsset {
    std::weak_ptr<const void> asset;
    std::string path;
};

std::unordered_map<const void*, KnownAsset>& KnownAssets() {
    static std::unordered_map<const void*, KnownAsset> known;
    return known;
}

}  // namespace

void RememberAssetPath(const std::shared_ptr<const void>& asset, const std::string& path) {
    if (!asset) {
        return;
    }
    auto& known = KnownAssets();
    // Forget assets that are gone, so that a new one at the same address is not misnamed.
    for (auto it = known.begin(); it != known.end();) {
        it = it->second.asset.expired() ? known.erase(it) : std::next(it);
    }
    known[asset.get()] = KnownAsset{asset, path};
}

std::string AssetPathOf(const void* asset) {
    const auto& known = KnownAssets();
    const auto found = known.find(asset);
    if (found == known.end() || found->second.asset.expired()) {
        return {};
    }
    return found->second.path;
}

}  // namespace engine::detail
