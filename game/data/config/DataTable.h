#pragma once
// A table text split into rows: lines split at line feeds, "//" lines and empty lines skipped,
// every other line trimmed and split at tabs.
#include <string>
#include <string_view>
#include <vector>

#include "game/data/config/DataRow.h"

class DataTable {
  public:
    // `file` only names the text in error messages.
    DataTable(std::string file, std::string_view text);

    std::vector<DataRow>& rows() { return m_rows; }
    const std::vector<DataRow>& rows() const { return m_rows; }
    const std::string& file() const { return m_file; }

  private:
    std::string m_file;
    std::vector<DataRow> m_rows;
};
