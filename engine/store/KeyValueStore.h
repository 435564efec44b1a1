#pragma once
// String keys to JSON documents in one SQLite file. A document that cannot be parsed is moved to
// the quarantine table (never overwritten); the caller then sees the key as missing.
//
// Tables: kv(key, value), quarantine(id, key, value, reason, "when"), events(id, text, "when").
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "engine/store/Database.h"

namespace eng {

class KeyValueStore {
  public:
    // Opens or creates the database file at `path`. Throws DatabaseError.
    explicit KeyValueStore(const std::string& path);

    // The file the store uses inside a data directory.
    static std::string FileIn(const std::string& dir) { return dir + "/cogmill.db"; }

    bool Has(const std::string& key);
    // The document under key; nothing when the key is missing or its document was unreadable
    // (that one is moved to the quarantine, with an error line).
    std::optional<Json> Get(const std::string& key);
    Json Get(const std::string& key, const Json& fallback);
    void Set(const std::string& key, const Json& value);
    // All pairs in one transaction: either every value is replaced or none is. Throws on failure.
    void SetMany(const std::vector<std::pair<std::string, Json>>& values);
    // Moves the document under key to the quarantine (for documents that parse but do not fit).
    void Quarantine(const std::string& key, const std::string& reason);

    // Appends one line of text to the events table.
    void AppendEvent(const std::string& text);

    struct QuarantinedRecord {
        std::string key, value, reason;
        int64_t when;
    };
    std::vector<QuarantinedRecord> Quarantined();
    std::vector<std::string> Events();

    // Seconds stamped on quarantined and event rows (default: the system clock).
    void SetTimeSource(std::function<int64_t()> now) { now_ = std::move(now); }

    Database& db() { return db_; }

  private:
    void MoveAside(const std::string& key, const std::string& value, const std::string& reason);
    Database db_;
    std::function<int64_t()> now_;
};

}  // namespace eng
