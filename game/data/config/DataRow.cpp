/*
 * Turns the text cells of one table line into typed values. Each Pull fetches its cell through
 * Next, which moves the row's cursor, then converts it and reports bad text through Fail as a
 * TableError. Calls must therefore follow the column order, and ExpectEnd comes last to reject
 * leftover cells.
 */
#include "game/data/config/DataRow.h"

#include <cmath>
#include <string_view>

#include "engine/core/NumberText.h"
#include "game/data/config/TableError.h"

namespace {

// The result is a view into s, valid only while that text lives; blank text gives an empty view.
std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n\v\f";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

// Blank text is a failure, not 0, so a number cell can't be left empty.
template <class N>
bool ParseNumber(std::string_view s, N& out) {
    s = Trim(s);
    if (s.empty()) return false;
    if (!eng::ParseWholeNumber(s, out)) return false;
    // Infinity and NaN are refused even if the parser accepts their spelling.
    if constexpr (std::is_floating_point_v<N>) return std::isfinite(out);
    return true;
}

// Pieces are not trimmed and empty ones are kept: "1, 2," gives "1", " 2" and "". A number list
// accepts " 2" but fails on the last piece, while a string list keeps all three as they are.
std::vector<std::string_view> SplitPieces(std::string_view cell) {
    std::vector<std::string_view> out;
    if (Trim(cell).empty()) return out;  // an empty cell is an empty list
    size_t start = 0;
    for (;;) {
        size_t comma = cell.find(',', start);
        out.push_back(
            cell.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

// The pointer only selects the overload by type; its value is not read.
const char* KindName(int32_t*) {
    return "an integer";
}
const char* KindName(float*) {
    return "a number";
}

}  // namespace

DataRow::DataRow(std::string file, int line, std::vector<std::string> cells)
    : m_file(std::move(file)), m_line(line), m_cells(std::move(cells)) {}

const std::string& DataRow::Next(const char* field) {
    // The cursor has not moved yet, so the 1-based column is m_iPullIndex + 1, unlike in Fail.
    if (m_iPullIndex >= static_cast<int>(m_cells.size()))
        throw TableError(m_file, m_line, m_iPullIndex + 1, field,
                         "missing cell (the line has " + std::to_string(m_cells.size()) + " cells)");
    // After the third cell (index 2) the cursor is 3, which is also that cell's 1-based column.
    // The reference points into m_cells, so the views cut from it stay valid during a Pull.
    return m_cells[m_iPullIndex++];
}

// Called after Next: the cursor stands just past the faulty cell, which is column m_iPullIndex.
void DataRow::Fail(const char* field, const std::string& what) const {
    throw TableError(m_file, m_line, m_iPullIndex, field, what);
}

void DataRow::ExpectEnd(const char* recordName) const {
    // With 5 cells and 4 pulled, the error names column 5 and quotes that cell.
    if (m_iPullIndex < static_cast<int>(m_cells.size()))
        throw TableError(
            m_file, m_line, m_iPullIndex + 1, "",
            std::string("extra cell '") + m_cells[m_iPullIndex] + "' after the last field of " + recordName);
}

template <>
int32_t DataRow::Pull<int32_t>(const char* field) {
    const std::string& c = Next(field);
    int32_t v = 0;
    if (!ParseNumber(c, v)) Fail(field, "'" + c + "' is not an integer");
    return v;
}

template <>
float DataRow::Pull<float>(const char* field) {
    const std::string& c = Next(field);
    float v = 0;
    if (!ParseNumber(c, v)) Fail(field, "'" + c + "' is not a number");
    return v;
}

template <>
double DataRow::Pull<double>(const char* field) {
    const std::string& c = Next(field);
    double v = 0;
    if (!ParseNumber(c, v)) Fail(field, "'" + c + "' is not a number");
    return v;
}

template <>
bool DataRow::Pull<bool>(const char* field) {
    const std::string& c = Next(field);
    int32_t v = 0;
    if (!ParseNumber(c, v)) Fail(field, "'" + c + "' is not an integer flag");
    // Any nonzero integer is true, 2 and -1 included; the word "true" fails as not an integer.
    return v != 0;
}

template <>
std::string DataRow::Pull<std::string>(const char* field) {
    // Taken unchanged, so an empty cell is a valid empty string and inner blanks stay.
    return Next(field);
}

template <class N>
std::vector<N> DataRow::PullList(const char* field) {
    const std::string& c = Next(field);
    std::vector<N> out;
    for (std::string_view piece : SplitPieces(c)) {
        N v{};
        // One bad piece rejects the whole list: "1,x,3" throws, quoting both "x" and the full
        // cell.
        if (!ParseNumber(piece, v))
            Fail(field, "piece '" + std::string(piece) + "' of '" + c + "' is not " + KindName(&v));
        out.push_back(v);
    }
    return out;
}

template <>
std::vector<int32_t> DataRow::Pull<std::vector<int32_t>>(const char* field) {
    return PullList<int32_t>(field);
}

template <>
std::vector<float> DataRow::Pull<std::vector<float>>(const char* field) {
    return PullList<float>(field);
}

template <>
std::vector<std::string> DataRow::Pull<std::vector<std::string>>(const char* field) {
    const std::string& c = Next(field);
    std::vector<std::string> out;
    for (std::string_view piece : SplitPieces(c)) out.emplace_back(piece);
    return out;
}
