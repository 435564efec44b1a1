#pragma once
// The read-only assets: raw files, and the parsed template, scene and sprite descriptions (cached).
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Json.h"
#include "engine/render/VectorSprite.h"

namespace eng {

class Assets {
  public:
    explicit Assets(std::string root) : root_(std::move(root)) {}
    const std::string& root() const { return root_; }
    void SetRoot(std::string root) {
        root_ = std::move(root);
        cache_.clear();
        sprites_.clear();
        spriteFiles_.reset();
    }

    // The whole file at `relPath` below the root; empty optional when it cannot be read.
    std::optional<std::vector<uint8_t>> ReadFile(const std::string& relPath) const;
    // templates/<path>.json, or one registered in code; null when neither exists.
    const Json* Template(const std::string& path);
    // scenes/<name>.json; null when missing.
    const Json* Scene(const std::string& name);
    // Registers a description in code (tests, generated content); wins over files.
    void RegisterTemplate(const std::string& path, Json desc);

    // The sprite sprites/<name>.json, the name matched in any letter case; null when there is none
    // or it cannot be read (logged once, with the file and the faulty entry).
    const VectorSprite* Sprite(const std::string& name);
    // The names of the sprite files (their stems, as written), sorted.
    std::vector<std::string> SpriteNames();
    // Registers a sprite in code (tests); wins over files.
    void RegisterSprite(const std::string& name, VectorSprite sprite);

  private:
    const Json* LoadJson(const std::string& key, const std::string& relPath);
    const std::unordered_map<std::string, std::string>& SpriteFiles();
    std::string root_;
    std::unordered_map<std::string, std::optional<Json>> cache_;
    // by lower-case name; nullopt: no such sprite, or a faulty one
    std::unordered_map<std::string, std::optional<VectorSprite>> sprites_;
    // lower-case stem -> file name under sprites/, listed once
    std::optional<std::unordered_map<std::string, std::string>> spriteFiles_;
};

}  // namespace eng
