#pragma once
// String keys to JSON documents in one SQLite file. A document that cannot be parsed, or that is
// larger than MaxRecordBytes, is moved to the quarantine table (never overwritten); the caller then
// sees the key as missing. A document whose only fault is a number too large for a double reads
// with those numbers as null, and a copy of the text as stored is kept in the quarantine.
// A copy that cannot be kept aside (a read-only disk) is kept with the next successful write.
//
// Tables: kv(key, value), quarantine(id, key, value, reason, "when"), events(id, text, "when").
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/JsonFwd.h"
#include "engine/store/Database.h"

namespace eng {

class KeyValueStore {
  public:
    // Opens or creates the database file at `path`. Throws DatabaseError.
    explicit KeyValueStore(const std::string& path);

    // No save record comes near this; anything larger is refused as implausible, on read and write.
    static constexpr size_t MaxRecordBytes = 8u << 20;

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
    // Copies the document under key to the quarantine and leaves it in place (for documents read
    // in part). Never throws: a copy that cannot be written now waits for the next SetMany.
    void KeepCopy(const std::string& key, const std::string& reason);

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

    // Called after each committed record write (SetMany, Set, Quarantine), e.g. to copy the file
    // to lasting storage. Events ride along with the next one.
    void SetOnCommit(std::function<void()> fn) { onCommit_ = std::move(fn); }

    Database& db() { return db_; }

  private:
    // The document's text; throws (nothing written) when it is not UTF-8 or implausibly large.
    static std::string DumpChecked(const std::string& key, const Json& value);
    // Replaces the texts in one transaction, with the copies still waiting for the quarantine.
    void WriteTexts(const std::vector<std::pair<const std::string*, std::string>>& texts);
    void MoveAside(const std::string& key, const std::string& value, const std::string& reason);
    void KeepAside(const std::string& key, const std::string& value, const std::string& reason);
    struct Aside {
        std::string key, value, reason;
        int64_t when;
    };
    void InsertAside(const Aside& a);
    Database db_;
    std::function<int64_t()> now_;
    std::vector<Aside> pendingAside_;  // copies not yet written to the quarantine
    std::function<void()> onCommit_;
};

}  // namespace eng
