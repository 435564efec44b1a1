#include "engine/store/KeyValueStore.h"

#include <ctime>

#include "engine/core/Log.h"

namespace eng {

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
    std::string text;
    {
        auto s = db_.Prepare("SELECT value FROM kv WHERE key = ?1;");
        s.Bind(1, key);
        if (!s.Step()) return std::nullopt;
        text = s.Text(0);
    }
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        MoveAside(key, text, e.what());
        return std::nullopt;
    }
}

Json KeyValueStore::Get(const std::string& key, const Json& fallback) {
    std::optional<Json> v = Get(key);
    return v ? std::move(*v) : fallback;
}

void KeyValueStore::Set(const std::string& key, const Json& value) {
    SetMany({{key, value}});
}

void KeyValueStore::SetMany(const std::vector<std::pair<std::string, Json>>& values) {
    Database::Transaction tx(db_);
    auto s =
        db_.Prepare("INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2;");
    for (const auto& [key, value] : values) {
        std::string text = value.dump();  // throws on text that is not UTF-8: nothing is written then
        s.Reset();
        s.Bind(1, key).Bind(2, text).Run();
    }
    tx.Commit();
}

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

void KeyValueStore::MoveAside(const std::string& key, const std::string& value, const std::string& reason) {
    Log::Error("store: record \"{}\" cannot be read ({}); kept aside in the quarantine", key, reason);
    Database::Transaction tx(db_);
    auto ins = db_.Prepare("INSERT INTO quarantine(key, value, reason, \"when\") VALUES(?1, ?2, ?3, ?4);");
    ins.Bind(1, key).Bind(2, value).Bind(3, reason).Bind(4, now_()).Run();
    auto del = db_.Prepare("DELETE FROM kv WHERE key = ?1;");
    del.Bind(1, key).Run();
    tx.Commit();
}

void KeyValueStore::AppendEvent(const std::string& text) {
    auto s = db_.Prepare("INSERT INTO events(text, \"when\") VALUES(?1, ?2);");
    s.Bind(1, text).Bind(2, now_()).Run();
}

std::vector<KeyValueStore::QuarantinedRecord> KeyValueStore::Quarantined() {
    std::vector<QuarantinedRecord> out;
    auto s = db_.Prepare("SELECT key, value, reason, \"when\" FROM quarantine ORDER BY id;");
    while (s.Step()) out.push_back({s.Text(0), s.Text(1), s.Text(2), s.Int(3)});
    return out;
}

std::vector<std::string> KeyValueStore::Events() {
    std::vector<std::string> out;
    auto s = db_.Prepare("SELECT text FROM events ORDER BY id;");
    while (s.Step()) out.push_back(s.Text(0));
    return out;
}

}  // namespace eng
