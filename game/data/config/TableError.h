#pragma once
// A fault in a table text, located by file, line, column (1-based) and the field being read.
#include <stdexcept>
#include <string>

class TableError : public std::runtime_error {
  public:
    TableError(std::string file, int line, int column, std::string field, const std::string& what);

    const std::string& file() const { return file_; }
    int line() const { return line_; }      // 0 when the fault concerns the whole file
    int column() const { return column_; }  // 0 when the fault concerns the whole line
    const std::string& field() const { return field_; }

  private:
    std::string file_;
    int line_;
    int column_;
    std::string field_;
};
