#pragma once
// The read-only assets: raw files, and the parsed template and scene descriptions (cached).
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Json.h"

namespace eng {

class Assets {
  public:
    explicit Assets(std::string root) : root_(std::move(root)) {}
    const std::string& root() const { return root_; }
    void SetRoot(std::string root) {
        root_ = std::move(root);
        cache_.clear();
    }

    // The whole file at `relPath` below the root; empty optional when it cannot be read.
    std::optional<std::vector<uint8_t>> ReadFile(const std::string& relPath) const;
    // templates/<path>.json, or one registered in code; null when neither exists.
    const Json* Template(const std::string& path);
    // scenes/<name>.json; null when missing.
    const Json* Scene(const std::string& name);
    // Registers a description in code (tests, generated content); wins over files.
    void RegisterTemplate(const std::string& path, Json desc);

  private:
    const Json* LoadJson(const std::string& key, const std::string& relPath);
    std::string root_;
    std::unordered_map<std::string, std::optional<Json>> cache_;
};

}  // namespace eng
