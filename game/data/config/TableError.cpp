/*
 * Composes the exception's message from the place and cause of a fault, and keeps the parts for
 * separate reading.
 */
#include "game/data/config/TableError.h"

namespace {
std::string Describe(const std::string& file, int line, int column, const std::string& field,
                     const std::string& what) {
    std::string s = file;
    if (line > 0) s.append(":").append(std::to_string(line));
    if (column > 0) s.append(":").append(std::to_string(column));
    s.append(": ");
    if (!field.empty()) s.append("field ").append(field).append(": ");
    return s.append(what);
}
}  // namespace

// The base is initialised first, so Describe reads file and field before they are moved from.
TableError::TableError(std::string file, int line, int column, std::string field, const std::string& what)
    : std::runtime_error(Describe(file, line, column, field, what)),
      file_(std::move(file)),
      line_(line),
      column_(column),
      field_(std::move(field)) {}
