/*
 * Builds nodes, materials, sections, frames and springs inside an analysis the caller passes in,
 * and searches the text lines of a table file. Nodes, materials and sections have to be created
 * first, because frames and springs take pointers to them. The searches compare whole lines
 * exactly, blanks included, and the row reader finds its table through the same search. The unit
 * guard changes settings that lie outside the model, so it must stay alive while a test relies on
 * them.
 */
#pragma once

// Small FE models and line helpers shared by the table-file tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fe/FE_Analysis.h"
#include "fe/FE_CrossSection.h"
#include "fe/FE_Material.h"
#include "fe/FE_Node.h"
#include "fe/ME_Frame.h"
#include "fe/ME_Spring.h"
#include "units/UnitConverter.h"
#include "units/UnitsCfg.h"

namespace sap_test {

using Lines = std::vector<std::string>;

// The internal units are pounds and feet: 1 ksi is 1000 lb over (1/12 ft)^2.
constexpr double kKsi = 1000.0 * 144.0;

inline FE_Node* node(FE_Analysis& fe, const std::string& name, double x, double y = 0.0, double z = 0.0) {
  FE_Node* n = fe.createNode(name);
  n->setCoordinates(x, y, z);
  return n;
}

// 150 lb/ft3, 3600 ksi, 1500 ksi.
inline FE_LinElasticThermalMaterial* concrete(FE_Analysis& fe, const std::string& name) {
  auto* m = static_cast<FE_LinElasticThermalMaterial*>(fe.createMaterial(name, 1));
  m->setDensity(150.0);
  m->setEmodulus(3600.0 * kKsi);
  m->setGmodulus(1500.0 * kKsi);
  m->setTempCoeff(6.0e-6);
  return m;
}

inline FE_CrossSectionBeam* beamSection(FE_Analysis& fe, const std::string& name, double area,
                                        double iyy = 0.0, double izz = 0.0, double torsion = 0.0) {
  auto* s = static_cast<FE_CrossSectionBeam*>(fe.createCrossSection(name, 0));
  s->setArea(area);
  s->setIYY(iyy);
  s->setIZZ(izz);
  s->setTorsion(torsion);
  return s;
}

// Each pair is a position and the section used there. The default web points along global y, so a
// member that itself runs along y needs another one: the column from (40, 0, 0) to (40, 8, 0)
// passes {1, 0, 0}.
inline ME_Frame* frame(FE_Analysis& fe, const std::string& name, FE_Node* i, FE_Node* j,
                       const FE_Material* material,
                       std::vector<std::pair<double, const FE_CrossSection*>> sections,
                       std::vector<double> web = {0.0, 1.0, 0.0}) {
  // The number picks the element kind and the cast is unchecked, so the two must change together:
  // 0 for a frame here, 3 for a spring below.
  auto* f = static_cast<ME_Frame*>(fe.createMeta(name, 0));
  f->setMaterial(material);
  f->setNodes({i, j});
  std::vector<double> locations;
  for (const auto& [at, section] : sections) {
    f->addCrossSection(section);
    locations.push_back(at);
  }
  f->setSectionPositions(locations);
  f->setWebVector(web.data());
  return f;
}

// The axes are passed in because the two nodes may coincide, as at a column base, and then their
// positions give no direction.
inline ME_Spring* spring(FE_Analysis& fe, const std::string& name, std::vector<FE_Node*> nodes,
                         std::vector<double> localX = {1.0, 0.0, 0.0},
                         std::vector<double> localY = {0.0, 1.0, 0.0}) {
  auto* s = static_cast<ME_Spring*>(fe.createMeta(name, 3));
  s->setNodes(nodes);
  s->setAxis1(localX);
  s->setAxis2(localY);
  return s;
}

// Index of the line, or -1.
inline long indexOf(const Lines& lines, const std::string& line) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == line) return static_cast<long>(i);
  return -1;
}

inline int countOf(const Lines& lines, const std::string& line) {
  int count = 0;
  for (const std::string& l : lines) count += l == line ? 1 : 0;
  return count;
}

// The bars make leading and trailing blanks visible in a failure message.
inline std::string shown(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += "|" + line + "|\n";
  return text;
}

inline ::testing::AssertionResult holds(const Lines& lines, const std::string& line) {
  if (indexOf(lines, line) >= 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "|" << line << "| is not in\n" << shown(lines);
}

// The two blanks after the colon count, since headers are matched exactly.
inline std::string header(const std::string& table) {
  return "TABLE:  \"" + table + "\"";
}

// The rows of a table: the lines after its header up to the next line that is a header, a line
// of blanks or the closing line.
inline Lines rowsOf(const Lines& lines, const std::string& table) {
  Lines rows;
  const long at = indexOf(lines, header(table));
  // A missing table and a table without rows both give an empty list; use indexOf on the header to
  // tell them apart.
  if (at < 0) return rows;
  for (std::size_t i = static_cast<std::size_t>(at) + 1; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.rfind("TABLE:", 0) == 0 || l.find_first_not_of(' ') == std::string::npos || l == "END TABLE DATA")
      break;
    rows.push_back(l);
  }
  return rows;
}

// Sets the user's units to a preset for the life of the object.
class UserUnits {
 public:
  explicit UserUnits(int preset) : cfg_(preset) { setUserUnitsCfg(&cfg_); }
  // Runs before cfg_ is destroyed, so the settings stop pointing at it while it still exists.
  ~UserUnits() {
    resetUserUnitsCfg();
    unitConverter.reset();
  }
  UserUnits(const UserUnits&) = delete;
  UserUnits& operator=(const UserUnits&) = delete;

 private:
  UnitsCfg cfg_;
};

}  // namespace sap_test
