/*
 * Reads and writes the configuration tables as protobuf bytes and renders them as JSON. The JSON
 * side works by reflection: ToJson walks the tables, Row the fields of one row, and Scalar picks
 * the getter for a field's type, so a new scalar column needs no change here. ordered_json keeps
 * the fields in descriptor order.
 */
#include "game/data/config/GameConfigurationsFile.h"

#include <limits>

#include "game/data/config/ShortFloat.h"

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using Json = nlohmann::ordered_json;

// Protobuf treats a getter of the wrong type, or a singular getter on a repeated field, as a fatal
// error, hence the switch and the rep test. index matters only for repeated fields.
Json Scalar(const Message& m, const Reflection* r, const FieldDescriptor* f, int index) {
    const bool rep = f->is_repeated();
    switch (f->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            return rep ? r->GetRepeatedInt32(m, f, index) : r->GetInt32(m, f);
        case FieldDescriptor::CPPTYPE_INT64:
            return rep ? r->GetRepeatedInt64(m, f, index) : r->GetInt64(m, f);
        case FieldDescriptor::CPPTYPE_UINT32:
            return rep ? r->GetRepeatedUInt32(m, f, index) : r->GetUInt32(m, f);
        case FieldDescriptor::CPPTYPE_UINT64:
            return rep ? r->GetRepeatedUInt64(m, f, index) : r->GetUInt64(m, f);
        case FieldDescriptor::CPPTYPE_DOUBLE:
            return rep ? r->GetRepeatedDouble(m, f, index) : r->GetDouble(m, f);
        case FieldDescriptor::CPPTYPE_FLOAT:
            // Stored directly, a float would widen to double, and 0.1f would print as
            // 0.10000000149011612.
            return ShortFloat(rep ? r->GetRepeatedFloat(m, f, index) : r->GetFloat(m, f));
        case FieldDescriptor::CPPTYPE_BOOL:
            return rep ? r->GetRepeatedBool(m, f, index) : r->GetBool(m, f);
        case FieldDescriptor::CPPTYPE_STRING:
            return rep ? r->GetRepeatedString(m, f, index) : r->GetString(m, f);
        // Enums are written as their number, not their name.
        case FieldDescriptor::CPPTYPE_ENUM:
            return rep ? r->GetRepeatedEnumValue(m, f, index) : r->GetEnumValue(m, f);
        // Nested messages are not expanded; such a field inside a row becomes null.
        case FieldDescriptor::CPPTYPE_MESSAGE:
            break;
    }
    return nullptr;
}

Json Row(const Message& m) {
    Json out = Json::object();
    const auto* d = m.GetDescriptor();
    const Reflection* r = m.GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
        const FieldDescriptor* f = d->field(i);
        // Repeated fields must be split off first, since HasField may not be called on them.
        if (f->is_repeated()) {
            int n = r->FieldSize(m, f);
            // An empty list is written as null, not as [].
            if (n == 0) {
                out[f->name()] = nullptr;
                continue;
            }
            Json list = Json::array();
            for (int k = 0; k < n; ++k) list.push_back(Scalar(m, r, f, k));
            // An unset string becomes null, whereas unset numbers and flags show their default
            // value.
            out[f->name()] = std::move(list);
        } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_STRING && !r->HasField(m, f)) {
            out[f->name()] = nullptr;
        } else {
            out[f->name()] = Scalar(m, r, f, 0);
        }
    }
    return out;
}

}  // namespace

std::optional<GameConfigurations> GameConfigurationsFile::Decode(const uint8_t* data, size_t size,
                                                                 std::string* error) {
    GameConfigurations cfg;
    // ParseFromArray takes an int, so the size is checked before the cast can overflow it.
    if (size > static_cast<size_t>(std::numeric_limits<int>::max())) {
        if (error) *error = "configuration file too large";
        return std::nullopt;
    }
    // Zero bytes parse successfully and give a configuration without rows. On failure the partly
    // filled cfg is dropped; error may be null and is left untouched on success.
    if (!cfg.ParseFromArray(data, static_cast<int>(size))) {
        if (error) *error = "configuration file is not a valid GameConfigurations message";
        return std::nullopt;
    }
    return std::optional<GameConfigurations>(std::move(cfg));
}

std::vector<uint8_t> GameConfigurationsFile::Encode(const GameConfigurations& cfg) {
    std::string s = cfg.SerializeAsString();
    // Copied by range, because the serialized string may contain zero bytes. A failed
    // serialization gives an empty string, and so an empty vector.
    return std::vector<uint8_t>(s.begin(), s.end());
}

Json GameConfigurationsFile::ToJson(const GameConfigurations& cfg) {
    Json out = Json::object();
    const auto* d = cfg.GetDescriptor();
    const Reflection* r = cfg.GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
        const FieldDescriptor* f = d->field(i);
        // FieldSize and GetRepeatedMessage require every top-level field to be a repeated message;
        // a single value added there would be a fatal error.
        int n = r->FieldSize(cfg, f);
        if (n == 0) {
            // A table without rows keeps its key, with null as its value.
            out[f->name()] = nullptr;
            continue;
        }
        Json rows = Json::array();
        for (int k = 0; k < n; ++k) rows.push_back(Row(r->GetRepeatedMessage(cfg, f, k)));
        out[f->name()] = std::move(rows);
    }
    return out;
}
