#include "engine/core/Assets.h"

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace eng {

std::optional<std::vector<uint8_t>> Assets::ReadFile(const std::string& relPath) const {
    if (relPath.find("..") != std::string::npos) return std::nullopt;  // stays inside the assets
    std::ifstream f(root_ + "/" + relPath, std::ios::binary);
    if (!f) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

const Json* Assets::LoadJson(const std::string& key, const std::string& relPath) {
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second ? &*it->second : nullptr;
    std::optional<Json> value;
    if (auto bytes = ReadFile(relPath)) {
        try {
            value = Json::parse(bytes->begin(), bytes->end(), nullptr, true, true);
        } catch (const std::exception& e) {
            Log::Error("{}: {}", relPath, e.what());
        }
    }
    auto& slot = cache_[key] = std::move(value);
    return slot ? &*slot : nullptr;
}

const Json* Assets::Template(const std::string& path) {
    return LoadJson("t:" + path, "templates/" + path + ".json");
}

const Json* Assets::Scene(const std::string& name) {
    return LoadJson("s:" + name, "scenes/" + name + ".json");
}

void Assets::RegisterTemplate(const std::string& path, Json desc) {
    cache_["t:" + path] = std::move(desc);
}

}  // namespace eng
