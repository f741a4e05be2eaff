#pragma once

#include <cstddef>
#include <string>
#include <vector>

class FE_Analysis;

// Builds the engine input file of a finite-element model as a list of lines without line ends:
// the header and Control Information, then Materials, Cross Sections, Nodes, Elements,
// Constraints, Load Cases and Element Resultants. The file is read by a separate engine driver
// that skips every line starting with "//"; each section opens with comment lines naming the
// fields of its data lines, and data fields are preceded by three blanks. Numbers are the
// model's own values in its internal units, written by realToString and intToString, so the
// text never depends on the locale or the user's units. Only reads the model.
class FE_EngineInputWriter {
 public:
  // Only the first notedCrossSectionCount cross sections are written: those the model held when
  // it was solved (meshing adds interpolated sections the engine driver makes again itself).
  FE_EngineInputWriter(const FE_Analysis& analysis, int notedCrossSectionCount);

  std::vector<std::string> write();

 private:
  void writeControlInformation();
  void writeMaterials();
  void writeCrossSections();
  void writeNodes();
  void writeElements();
  void writeConstraints();
  void writeLoadCases();
  void writeElementResultants();

  // Three "//", "// " and the title, "//".
  void openSection(const char* title);
  void add(std::string line) { lines_.push_back(std::move(line)); }

  const FE_Analysis& analysis_;
  int notedCrossSectionCount_;
  std::vector<std::string> lines_;
};

// The field separator of data lines and the pieces they are built from.
namespace fe_input {

inline constexpr const char* kSeparator = "   ";

// "//", n blanks and the text: the record titles whose columns line up with one another.
std::string comment(int blanks, const char* text);
// Append the separator and the text, the integer or the real.
void field(std::string& line, const std::string& text);
void intField(std::string& line, long long value);
void realField(std::string& line, double value);
// A stored value, 0.0 past the end: a vector the model never filled is written as zeros.
double valueAt(const std::vector<double>& values, std::size_t index);

}  // namespace fe_input
