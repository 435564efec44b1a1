/*
 * Stores JSON records as text in a SQLite table, beside a quarantine for unreadable ones and a
 * list of events. Reads parse the text and, when that fails, either move the record to the
 * quarantine or leave it and copy it there. Copies that MoveAside() or KeepAside() cannot write
 * wait in pendingAside_, and WriteTexts() stores them in the same transaction as the next values,
 * before anything is overwritten. The onCommit_ callback follows the commits of WriteTexts() and
 * MoveAside().
 */
#include "engine/store/KeyValueStore.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// The text with every number literal that does not fit a double replaced by null; nothing when
// there is none. Strings are skipped, so their contents never change.
std::optional<std::string> WithoutOverflowingNumbers(const std::string& text) {
    // For example [1e999, "1e999"] becomes [null, "1e999"]: the bare number overflows, the quoted
    // one is copied as it stands.
    std::string out;
    out.reserve(text.size());
    bool changed = false;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"') {
            // A backslash skips two characters, so an escaped quote does not end the string.
            size_t j = i + 1;
            while (j < text.size() && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
            // An escape at the very end can carry j past the text, hence the clamp.
            j = std::min(j + 1, text.size());
            out.append(text, i, j - i);
            i = j;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            // The scan takes any run of number characters without checking the grammar. Text that
            // does not overflow is copied unchanged, so the parser still judges it.
            size_t j = i + 1;
            while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.' ||
                                       text[j] == 'e' || text[j] == 'E' || text[j] == '+' || text[j] == '-'))
                ++j;
            const std::string literal = text.substr(i, j - i);
            const double v = std::strtod(literal.c_str(), nullptr);
            // Only overflow gives infinity; a tiny literal such as 1e-999 comes back as about zero
            // and is kept.
            if (std::isinf(v)) {
                out += "null";
                changed = true;
            } else {
                out += literal;
            }
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    if (!changed) return std::nullopt;
    return out;
}

}  // namespace

// The clock gives whole seconds and stamps both quarantine rows and events. The tables are created
// only when missing, so opening an existing file keeps its records.
KeyValueStore::KeyValueStore(const std::string& path)
    : db_(path), now_([] { return int64_t(std::time(nullptr)); }) {
    db_.Exec(
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS quarantine(id INTEGER PRIMARY KEY AUTOINCREMENT, key TEXT NOT NULL,"
        " value TEXT NOT NULL, reason TEXT NOT NULL, \"when\" INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, text TEXT NOT NULL,"
        " \"when\" INTEGER NOT NULL);");
}

bool KeyValueStore::Has(const std::string& key) {
    auto s = db_.Prepare("SELECT 1 FROM kv WHERE key = ?1;");
    s.Bind(1, key);
    return s.Step();
}

std::optional<Json> KeyValueStore::Get(const std::string& key) {
    // The inner block closes the read statement before parsing, so it is no longer open when the
    // handlers below write.
    std::string text;
    {
        // The size is looked at before the text is read into memory.
        auto s = db_.Prepare(
            "SELECT length(CAST(value AS BLOB)), CASE WHEN length(CAST(value AS BLOB)) <= ?2 THEN value END"
            " FROM kv WHERE key = ?1;");
        s.Bind(1, key).Bind(2, static_cast<int64_t>(MaxRecordBytes));
        if (!s.Step()) return std::nullopt;
        // The value column is NOT NULL, so a null here can only come from the CASE: the record
        // exceeds MaxRecordBytes. The cast to BLOB makes length() count bytes and not characters.
        if (s.IsNull(1)) {
            const std::string reason = "implausibly large (" + std::to_string(s.Int(0)) + " bytes)";
            Log::Error("store: record \"{}\" is {}; kept aside in the quarantine", key, reason);
            try {
                Database::Transaction tx(db_);
                // The copy is made inside SQL, so the oversized text is never loaded into a string
                // here.
                auto ins = db_.Prepare(
                    "INSERT INTO quarantine(key, value, reason, \"when\") SELECT key, value, ?2, ?3 FROM kv"
                    " WHERE key = ?1;");
                ins.Bind(1, key).Bind(2, reason).Bind(3, now_()).Run();
                auto del = db_.Prepare("DELETE FROM kv WHERE key = ?1;");
                del.Bind(1, key).Run();
                tx.Commit();
            } catch (const DatabaseError& e) {
                // The transaction has rolled back, so the record is still in kv and the next Get()
                // tries the move again.
                Log::Error("store: cannot move record \"{}\" aside: {}", key, e.what());
            }
            return std::nullopt;
        }
        text = s.Text(1);
    }
    try {
        return Json::parse(text);
    } catch (const Json::out_of_range& e) {
        // A number beyond a double: the rest of the document is still worth reading.
        if (std::optional<std::string> repaired = WithoutOverflowingNumbers(text)) {
            try {
                Json doc = Json::parse(*repaired);
                Log::Error("store: record \"{}\" holds numbers too large ({}); read as absent", key,
                           e.what());
                // The quarantine receives the original text, not the repaired one, and the row in
                // kv stays. The caller gets the document with null in place of each overflowing
                // number.
                KeepAside(key, text, e.what());
                return doc;
            } catch (const Json::exception&) {
            }
        }
        MoveAside(key, text, e.what());
        return std::nullopt;
    } catch (const Json::exception& e) {
        MoveAside(key, text, e.what());
        return std::nullopt;
    }
}

Json KeyValueStore::Get(const std::string& key, const Json& fallback) {
    std::optional<Json> v = Get(key);
    // The fallback also covers a record that could not be read, not just a missing one. A stored
    // JSON null counts as present and is returned.
    return v ? std::move(*v) : fallback;
}

void KeyValueStore::Set(const std::string& key, const Json& value) {
    // dumped in place: a record is thousands of values, not worth copying into a list first
    std::vector<std::pair<const std::string*, std::string>> texts;
    texts.emplace_back(&key, DumpChecked(key, value));
    WriteTexts(texts);
}

void KeyValueStore::SetMany(const std::vector<std::pair<std::string, Json>>& values) {
    std::vector<std::pair<const std::string*, std::string>> texts;
    // Every value is dumped and checked before the transaction opens, so one bad value leaves all
    // of them unwritten. The key pointers refer to elements of `values`, which outlives the write.
    for (const auto& [key, value] : values) texts.emplace_back(&key, DumpChecked(key, value));
    WriteTexts(texts);
}

std::string KeyValueStore::DumpChecked(const std::string& key, const Json& value) {
    // throws on text that is not UTF-8: nothing is written then
    std::string text = value.dump();
    // Get() applies the same limit, so a record it would refuse as too large is not written in the
    // first place.
    if (text.size() > MaxRecordBytes)
        throw DatabaseError("record \"" + key + "\" is implausibly large (" + std::to_string(text.size()) +
                            " bytes); not written");
    return text;
}

void KeyValueStore::WriteTexts(const std::vector<std::pair<const std::string*, std::string>>& texts) {
    Database::Transaction tx(db_);
    // Waiting copies go in first and share the transaction with the new values, so an unreadable
    // record is not replaced unless its copy is stored too.
    for (const Aside& a : pendingAside_) InsertAside(a);
    auto s =
        db_.Prepare("INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2;");
    for (const auto& [key, text] : texts) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset. If a key
        // occurs twice in the list, the later value wins.
        s.Reset();
        s.Bind(1, *key).Bind(2, text).Run();
    }
    tx.Commit();
    // Cleared only after the commit; a failure above throws past this line and the copies wait for
    // the next write.
    pendingAside_.clear();
    if (onCommit_) onCommit_();
}

// Takes a record out of use at the caller's request, even if its text parses. An absent key is
// ignored.
void KeyValueStore::Quarantine(const std::string& key, const std::string& reason) {
    std::string text;
    {
        auto s = db_.Prepare("SELECT value FROM kv WHERE key = ?1;");
        s.Bind(1, key);
        if (!s.Step()) return;
        text = s.Text(0);
    }
    MoveAside(key, text, reason);
}

// Unlike Quarantine(), this leaves the record in place, and a database error is logged instead of
// reaching the caller.
void KeyValueStore::KeepCopy(const std::string& key, const std::string& reason) {
    try {
        auto s = db_.Prepare("SELECT value FROM kv WHERE key = ?1;");
        s.Bind(1, key);
        if (!s.Step()) return;
        KeepAside(key, s.Text(0), reason);
    } catch (const DatabaseError& e) {
        Log::Error("store: cannot read record \"{}\" to keep a copy: {}", key, e.what());
    }
}

void KeyValueStore::InsertAside(const Aside& a) {
    auto ins = db_.Prepare("INSERT INTO quarantine(key, value, reason, \"when\") VALUES(?1, ?2, ?3, ?4);");
    ins.Bind(1, a.key).Bind(2, a.value).Bind(3, a.reason).Bind(4, a.when).Run();
}

void KeyValueStore::KeepAside(const std::string& key, const std::string& value, const std::string& reason) {
    // Built before the attempt, so a copy that has to wait keeps the time of the problem and not
    // that of the later write.
    Aside a{key, value, reason, now_()};
    try {
        InsertAside(a);
    } catch (const DatabaseError& e) {
        Log::Error("store: cannot keep a copy of record \"{}\" yet: {}", key, e.what());
        pendingAside_.push_back(std::move(a));
    }
}

void KeyValueStore::MoveAside(const std::string& key, const std::string& value, const std::string& reason) {
    Log::Error("store: record \"{}\" cannot be read ({}); kept aside in the quarantine", key, reason);
    try {
        // Insert and delete share one transaction, so the record ends up in exactly one of the two
        // tables and is not lost between them.
        Database::Transaction tx(db_);
        InsertAside({key, value, reason, now_()});
        auto del = db_.Prepare("DELETE FROM kv WHERE key = ?1;");
        del.Bind(1, key).Run();
        tx.Commit();
        if (onCommit_) onCommit_();
    } catch (const DatabaseError& e) {
        // It stays where it is; the next write that replaces it keeps the copy first.
        Log::Error("store: cannot move record \"{}\" aside yet: {}", key, e.what());
        pendingAside_.push_back({key, value, reason, now_()});
    }
}

void KeyValueStore::AppendEvent(const std::string& text) {
    // This runs outside any Transaction here, so SQLite commits the row by itself. The column name
    // is quoted because WHEN is an SQL keyword.
    auto s = db_.Prepare("INSERT INTO events(text, \"when\") VALUES(?1, ?2);");
    s.Bind(1, text).Bind(2, now_()).Run();
}

std::vector<KeyValueStore::QuarantinedRecord> KeyValueStore::Quarantined() {
    std::vector<QuarantinedRecord> out;
    // Rows come in the order they were written. A copy that had to wait gets its id late, so the
    // times need not rise along the list.
    auto s = db_.Prepare("SELECT key, value, reason, \"when\" FROM quarantine ORDER BY id;");
    while (s.Step()) out.push_back({s.Text(0), s.Text(1), s.Text(2), s.Int(3)});
    return out;
}

std::vector<std::string> KeyValueStore::Events() {
    std::vector<std::string> out;
    // Returns the texts alone, oldest first; the stored times are not read.
    auto s = db_.Prepare("SELECT text FROM events ORDER BY id;");
    while (s.Step()) out.push_back(s.Text(0));
    return out;
}

}  // namespace eng
