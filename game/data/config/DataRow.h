#pragma once
// One data line of a table text: its cells and a cursor that Pull advances by one cell per field.
#include <cstdint>
#include <string>
#include <vector>

class DataRow {
  public:
    DataRow(std::string file, int line, std::vector<std::string> cells);

    // The cell at the cursor converted to T; advances the cursor. T is int32_t, float, double, bool,
    // std::string or a std::vector of those (cell pieces separated by ","). Throws TableError naming
    // file, line, column and `field` when the cell is missing or does not convert.
    template <class T>
    T Pull(const char* field);

    // Fails when cells are left after the last field was pulled.
    void ExpectEnd(const char* recordName) const;

    const std::vector<std::string>& cells() const { return m_cells; }
    int line() const { return m_line; }
    const std::string& file() const { return m_file; }

    int m_iPullIndex = 0;

  private:
    template <class N>
    std::vector<N> PullList(const char* field);
    const std::string& Next(const char* field);
    [[noreturn]] void Fail(const char* field, const std::string& what) const;

    std::string m_file;
    int m_line;
    std::vector<std::string> m_cells;
};

template <>
int32_t DataRow::Pull<int32_t>(const char*);
template <>
float DataRow::Pull<float>(const char*);
template <>
double DataRow::Pull<double>(const char*);
template <>
bool DataRow::Pull<bool>(const char*);
template <>
std::string DataRow::Pull<std::string>(const char*);
template <>
std::vector<int32_t> DataRow::Pull<std::vector<int32_t>>(const char*);
template <>
std::vector<float> DataRow::Pull<std::vector<float>>(const char*);
template <>
std::vector<std::string> DataRow::Pull<std::vector<std::string>>(const char*);
