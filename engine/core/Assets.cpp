/*
 * Reads files below a root folder and turns the JSON ones into parsed descriptions and sprites
 * kept in maps. A lookup tries the map first, then the file, and stores the outcome even when it
 * failed, so a missing or faulty file is not read again until the root changes. Descriptions
 * registered in code go into the same maps under the same keys, which is how they win. Returned
 * pointers point into the maps: adding other keys leaves them valid, SetRoot does not.
 */
#include "engine/core/Assets.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace eng {

std::optional<std::vector<uint8_t>> Assets::ReadFile(const std::string& relPath) const {
    if (relPath.find("..") != std::string::npos) return std::nullopt;  // stays inside the assets
    std::ifstream f(root_ + "/" + relPath, std::ios::binary);
    if (!f) return std::nullopt;
    // An empty file gives an empty vector, which differs from the empty optional of a failed open.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

const Json* Assets::LoadJson(const std::string& key, const std::string& relPath) {
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second ? &*it->second : nullptr;
    std::optional<Json> value;
    if (auto bytes = ReadFile(relPath)) {
        try {
            // The last two arguments make the parser throw on bad syntax and accept comments in
            // the file.
            value = Json::parse(bytes->begin(), bytes->end(), nullptr, true, true);
        } catch (const std::exception& e) {
            Log::Error("{}: {}", relPath, e.what());
        }
    }
    auto& slot = cache_[key] = std::move(value);
    return slot ? &*slot : nullptr;
}

const Json* Assets::Template(const std::string& path) {
    // The prefix keeps the kinds apart in one map: a template "Main" is "t:Main", a scene "Main"
    // is "s:Main".
    return LoadJson("t:" + path, "templates/" + path + ".json");
}

const Json* Assets::Scene(const std::string& name) {
    return LoadJson("s:" + name, "scenes/" + name + ".json");
}

void Assets::RegisterTemplate(const std::string& path, Json desc) {
    cache_["t:" + path] = std::move(desc);
}

namespace {
std::string Lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative char values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

const VectorSprite* Assets::Sprite(const std::string& name) {
    if (name.empty()) return nullptr;
    std::string key = Lower(name);
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second ? &*it->second : nullptr;
    std::optional<VectorSprite> sprite;
    const auto& files = SpriteFiles();
    if (auto f = files.find(key); f != files.end()) {
        const std::string rel = "sprites/" + f->second;
        std::string error;
        if (auto bytes = ReadFile(rel)) {
            try {
                sprite = VectorSprite::Parse(Json::parse(bytes->begin(), bytes->end(), nullptr, true, true),
                                             error);
            } catch (const std::exception& e) {
                error = e.what();
            }
        } else {
            error = "cannot be read";
        }
        if (!sprite) Log::Error("{}: {}", rel, error);
    }
    auto& slot = sprites_[key] = std::move(sprite);
    return slot ? &*slot : nullptr;
}

const std::unordered_map<std::string, std::string>& Assets::SpriteFiles() {
    if (!spriteFiles_) {
        // file names come from the listing, never from an asked name, so no lookup leaves sprites/
        spriteFiles_.emplace();
        if (root_.empty()) return *spriteFiles_;  // an engine without assets (tests)
        std::error_code ec;
        // The error_code overloads end the loop instead of throwing, so a missing folder gives an
        // empty map.
        for (std::filesystem::directory_iterator it(root_ + "/sprites", ec), end; !ec && it != end;
             it.increment(ec))
            if (it->path().extension() == ".json")
                (*spriteFiles_)[Lower(it->path().stem().string())] = it->path().filename().string();
    }
    return *spriteFiles_;
}

std::vector<std::string> Assets::SpriteNames() {
    std::vector<std::string> names;
    // Cuts ".json", five characters: "Coin.json" becomes "Coin". SpriteFiles lists no other
    // extension.
    for (const auto& [key, file] : SpriteFiles()) names.push_back(file.substr(0, file.size() - 5));
    std::sort(names.begin(), names.end());
    return names;
}

void Assets::RegisterSprite(const std::string& name, VectorSprite sprite) {
    sprites_[Lower(name)] = std::move(sprite);
}

}  // namespace eng
