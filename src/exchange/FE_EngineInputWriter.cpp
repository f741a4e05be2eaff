/*
 * Turns an analysis into the lines of the engine input file. write() calls the section methods in
 * a fixed order, and they all append to the shared lines_. Data lines are put together by small
 * helpers that set a separator before each value, while titles and legends start with "//". Apart
 * from the control information, a section gets its title and legend only when its count is above
 * zero.
 */
#include "exchange/FE_EngineInputWriter.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "core/TextUtils.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_Constraint.h"
#include "fe/FE_CrossSection.h"
#include "fe/FE_Material.h"
#include "fe/FE_Node.h"
#include "fe/FE_Solver.h"

namespace fe_input {

// The number of blanks is chosen for each title by the caller. It must not be negative, since the
// cast to an unsigned size would turn it into a huge length.
std::string comment(int blanks, const char* text) {
  std::string line = "//";
  line.append(static_cast<std::size_t>(blanks), ' ');
  line += text;
  return line;
}

// The separator goes in front of the text, so a line built from fields begins with one and has
// none at its end.
void field(std::string& line, const std::string& text) {
  line += kSeparator;
  line += text;
}

void intField(std::string& line, long long value) {
  field(line, intToString(value));
}

void realField(std::string& line, double value) {
  field(line, realToString(value));
}

// Lets the writers print a fixed number of components from a list that may be shorter, or empty.
double valueAt(const std::vector<double>& values, std::size_t index) {
  return index < values.size() ? values[index] : 0.0;
}

}  // namespace fe_input

using fe_input::comment, fe_input::field, fe_input::intField, fe_input::realField;

namespace {

// The number a node identifier starts with; 0 when it starts with no digit. Saturates rather
// than overflows on a very long run of digits.
long long leadingNumber(const std::string& text) {
  long long value = 0;
  for (const char c : text) {
    // std::isdigit is undefined for negative values, which a plain char can hold, hence the cast.
    // Stopping at the first other character makes "12a" count as 12.
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) break;
    const int digit = c - '0';
    // Tested before multiplying, as signed overflow is undefined. With a maximum of
    // 9223372036854775807, the value 922337203685477580 still takes the digit 7, but for the digit
    // 8 the limit is 922337203685477579 and the maximum is returned.
    if (value > (std::numeric_limits<long long>::max() - digit) / 10)
      return std::numeric_limits<long long>::max();
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace

FE_EngineInputWriter::FE_EngineInputWriter(const FE_Analysis& analysis, int notedCrossSectionCount)
    : analysis_(analysis), notedCrossSectionCount_(notedCrossSectionCount) {}

// The lines are moved out at the end, which leaves lines_ in an unspecified state; clearing it
// first lets a second call start from nothing.
std::vector<std::string> FE_EngineInputWriter::write() {
  lines_.clear();
  writeControlInformation();
  writeMaterials();
  writeCrossSections();
  writeNodes();
  writeElements();
  writeConstraints();
  writeLoadCases();
  writeElementResultants();
  return std::move(lines_);
}

void FE_EngineInputWriter::openSection(const char* title) {
  add("//");
  add("//");
  add("//");
  add(std::string("// ") + title);
  add("//");
}

void FE_EngineInputWriter::writeControlInformation() {
  add("Orvale Generated Input File for the FE Engine Driver");
  openSection("Control Information");
  add("//    #Nodes, #Elements, Solver, #LoadCases, #CRs");
  add("//    #Materials, #CrossSections, #Results");
  add("//");
  std::string counts;
  intField(counts, analysis_.getNodeCount());
  intField(counts, analysis_.getMetaElementCount());
  // An analysis without a solver has nothing to name; -1 says so rather than failing the export.
  intField(counts, analysis_.getSolver() != nullptr ? analysis_.getSolverType() : -1);
  intField(counts, static_cast<long long>(analysis_.getLoadCases().size()));
  intField(counts, static_cast<long long>(analysis_.getMesh().getConstraints().size()));
  add(std::move(counts));
  std::string sizes;
  intField(sizes, static_cast<long long>(analysis_.getMaterials().size()));
  // Uses the noted count, not the analysis's own, because writeCrossSections stops at the same
  // number.
  intField(sizes, notedCrossSectionCount_);
  intField(sizes, static_cast<long long>(analysis_.getResult().getElementResultants().size()));
  add(std::move(sizes));
}

void FE_EngineInputWriter::writeMaterials() {
  const auto& materials = analysis_.getMaterials();
  if (!materials.empty()) {
    openSection("Materials");
    add("//    ID  Type");
    add("//    material_title");
    add("//");
    add("//    Linear Elastic Material:         (Type 0)");
    add("//    Linear Elastic Thermal Material: (Type 1)");
    add("//       density  Emodulus  Gmodulus  TempCoeff");
  }
  for (const auto& material : materials) {
    const int type = material->getMaterialType();
    add("//");
    std::string id;
    field(id, material->getName());
    intField(id, type);
    add(std::move(id));
    // The word Title is joined directly to the material's title: "Steel" is written as
    // "SteelTitle".
    add(fe_input::kSeparator + material->getTitle() + "Title");
    const FE_ElasticProperties* elastic = elasticProperties(material.get());
    // Both the type number and the elastic properties have to be there; otherwise comment lines
    // take the place of the values.
    if ((type == 0 || type == 1) && elastic != nullptr) {
      add(type == 0 ? "//     Linear Elastic Material" : "//     Linear Elastic thermal Material");
      std::string values;
      realField(values, elastic->getDensity());
      realField(values, elastic->getEmodulus());
      realField(values, elastic->getGmodulus());
      // Type 0 has three values; type 1 adds the temperature coefficient as a fourth.
      if (type == 1) realField(values, elastic->getTempCoeff());
      add(std::move(values));
    } else {
      add(comment(37, "Unknown Material"));
      add(comment(14, "?"));
    }
  }
}

void FE_EngineInputWriter::writeCrossSections() {
  const auto& sections = analysis_.getCrossSections();
  if (notedCrossSectionCount_ > 0) {
    openSection("Cross Sections");
    add("//    ID  Type");
    add("//");
    add("//    Beam Cross Section:              (Type 0)");
    add("//       area  IYY  IZZ  torsion");
  }
  // The smaller count wins: with 3 noted, 5 sections give 3 records and 2 sections give 2. Raising
  // a negative count to 0 before the cast matters, as -1 would become a huge number and let every
  // section through.
  const std::size_t count =
      std::min(sections.size(), static_cast<std::size_t>(std::max(notedCrossSectionCount_, 0)));
  for (std::size_t i = 0; i < count; ++i) {
    const FE_CrossSection& section = *sections[i];
    const int type = section.getSectionType();
    add("//");
    std::string id;
    field(id, section.getName());
    intField(id, type);
    add(std::move(id));
    const auto* beam = dynamic_cast<const FE_CrossSectionBeam*>(&section);
    if (type == 0 && beam != nullptr) {
      add(comment(35, "Beam Cross Section"));
      std::string values;
      realField(values, beam->getArea());
      realField(values, beam->getIYY());
      realField(values, beam->getIZZ());
      realField(values, beam->getTorsion());
      add(std::move(values));
    } else {
      add(type == 1 ? comment(34, "Plate Cross Section") : comment(32, "Unknown Cross Section"));
      add(comment(14, "?"));
    }
  }
}

void FE_EngineInputWriter::writeNodes() {
  if (analysis_.getNodeCount() > 0) {
    openSection("Nodes");
    add("//    ID  xCoord  yCoord  zCoord");
    add("//");
  }
  // The engine driver takes the nodes in increasing order; one numbered below a node already
  // written (a node meshing added inside a member) is shown to the reader only.
  long long last = 0;
  for (const auto& node : analysis_.getMesh().getNodes()) {
    const std::string name = node->getName();
    const FE_Vector3D at = node->getCoordinates();
    std::string values;
    field(values, name);
    realField(values, at.getX());
    realField(values, at.getY());
    realField(values, at.getZ());
    const long long number = leadingNumber(name);
    // An equal number passes too. For the names 0, 1, 5, 3, 6 only 3 becomes a comment: last stays
    // at 5, because it changes only when a node is written, and 6 passes.
    if (number >= last) {
      add(std::move(values));
      last = number;
    } else {
      add("// member is not a prismatic, internal node is omitted");
      // Three leading characters give way to three others, so the columns keep their place. This
      // relies on the separator that field() puts first; with one shorter than three characters
      // the cut would reach into the name.
      add("// " + values.substr(3));
    }
  }
}
