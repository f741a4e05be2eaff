#pragma once

// The rows of a shear report's "Full Width Torsion Check" as the report's text has them, each with
// its cracking moment: the number after the combination and its fibre mark ("STR-I (T)").

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace torsion_table {

struct Row {
  std::string line;
  double crackingMoment = 0.0;
};

// Empty when the text has no torsion table ending at the longitudinal check.
inline std::vector<Row> rowsOf(const std::string& text) {
  const std::size_t torsion = text.find("Full Width Torsion Check");
  const std::size_t longitudinal = text.find("Full Width Longitudinal Check");
  std::vector<Row> rows;
  if (torsion == std::string::npos || longitudinal == std::string::npos || longitudinal < torsion) return rows;
  std::istringstream table(text.substr(torsion, longitudinal - torsion));
  for (std::string line; std::getline(table, line);) {
    if (line.find(" STR-") == std::string::npos) continue;
    std::istringstream cells(line.substr(line.find(')', line.find(" STR-")) + 1));
    Row row{line, 0.0};
    cells >> row.crackingMoment;
    rows.push_back(row);
  }
  return rows;
}

}  // namespace torsion_table
