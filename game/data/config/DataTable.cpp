/*
 * Cuts a table text into DataRow objects in a single pass in the constructor. Skipped lines still
 * count, so each row carries its true 1-based line number for error messages.
 */
#include "game/data/config/DataTable.h"

namespace {
std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n\v\f";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}
}  // namespace

DataTable::DataTable(std::string file, std::string_view text) : m_file(std::move(file)) {
    int lineNo = 0;
    size_t start = 0;
    // The <= lets a last line without a line feed through; start is then set past the end to stop
    // the loop. A final line feed only adds an empty line, which is skipped.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view line =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        start = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        // Comment lines are recognised after trimming, so an indented header still reads as one.
        std::string_view t = Trim(line);
        if (t.empty() || t.starts_with("//")) continue;
        // Trim also strips tabs, so empty cells at either end of a line vanish, while inner ones
        // stay: "a", tab, tab, "b" gives three cells.
        std::vector<std::string> cells;
        size_t c = 0;
        for (;;) {
            size_t tab = t.find('\t', c);
            cells.emplace_back(t.substr(c, tab == std::string_view::npos ? std::string_view::npos : tab - c));
            if (tab == std::string_view::npos) break;
            c = tab + 1;
        }
        m_rows.emplace_back(m_file, lineNo, std::move(cells));
    }
}
