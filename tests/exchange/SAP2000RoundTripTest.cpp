// Reads the table file back the way the structural program would take it (a small reader of the
// tables this writer writes), rebuilds the frame with the FE library and solves it: every
// exported case must give the program's own joint displacements.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exchange/SAP2000TableWriter.h"
#include "exchange/SAP2000TestSupport.h"
#include "fe/FE_ElementLoad.h"
#include "fe/FE_LoadCase.h"
#include "fe/FE_Matrix.h"
#include "fe/FE_NodalConstraint.h"

namespace sap_round_trip_test {

using namespace sap_test;

// One row: its fields in order, a key may repeat ("Frame=2 Frame=3", "Dir=Y ... Dir=Z ...").
using Fields = std::vector<std::pair<std::string, std::string>>;

Fields parseRow(const std::string& row) {
  Fields fields;
  std::size_t i = 0;
  while (i < row.size()) {
    while (i < row.size() && row[i] == ' ') ++i;
    if (i >= row.size()) break;
    const std::size_t equals = row.find('=', i);
    if (equals == std::string::npos) break;
    const std::string key = row.substr(i, equals - i);
    std::size_t end = equals + 1;
    std::string value;
    if (end < row.size() && row[end] == '"') {
      const std::size_t close = row.find('"', end + 1);
      value = row.substr(end + 1, close - end - 1);
      end = close + 1;
    } else {
      while (end < row.size() && row[end] != ' ') ++end;
      value = row.substr(equals + 1, end - equals - 1);
    }
    fields.emplace_back(key, value);
    i = end;
  }
  return fields;
}

std::string text(const Fields& fields, const std::string& key) {
  for (const auto& [k, v] : fields)
    if (k == key) return v;
  ADD_FAILURE() << "no field " << key;
  return "0";
}

double value(const Fields& fields, const std::string& key) {
  return std::stod(text(fields, key));
}

long long integer(const Fields& fields, const std::string& key) {
  return std::stoll(text(fields, key));
}

std::map<std::string, std::vector<Fields>> readTables(const Lines& lines) {
  std::map<std::string, std::vector<Fields>> tables;
  std::string current;
  for (const std::string& line : lines) {
    if (line.rfind("TABLE:  \"", 0) == 0) {
      current = line.substr(9, line.size() - 10);
      tables[current];
    } else if (line.find_first_not_of(' ') != std::string::npos && line != "END TABLE DATA") {
      tables[current].push_back(parseRow(line));
    }
  }
  return tables;
}

// The FE model the tables describe. The file's X, Y, Z are the FE z, x, y; its kips are taken
// back to pounds, since the FE library's rigid links have a fixed penalty stiffness that must
// stand in the same proportion to the frame as in the program's own model. Each pattern is a
// load case named after it.
constexpr double kPoundsPerKip = 1000.0;

struct RebuiltModel {
  FE_Analysis fe;
  std::map<long long, FE_Vector3D> points;  // every joint, special ones included
  double selfWeight = 0.0;                  // sum of unit weight x area x length, in kip

  explicit RebuiltModel(const Lines& lines) {
    auto tables = readTables(lines);
    fe.allocateSolver(1);
    std::map<std::string, FE_Material*> materials;
    std::map<std::string, double> unitWeights;
    for (const Fields& row : tables["MATERIAL PROPERTIES 02 - BASIC MECHANICAL PROPERTIES"]) {
      auto* m = static_cast<FE_LinElasticThermalMaterial*>(fe.createMaterial(text(row, "Material"), 1));
      const double e = value(row, "E1") * kPoundsPerKip;
      m->setDensity(value(row, "UnitWeight") * kPoundsPerKip);
      m->setEmodulus(e);
      m->setGmodulus(e / 2.0 / (1.0 + value(row, "U12")));
      materials[text(row, "Material")] = m;
      unitWeights[text(row, "Material")] = value(row, "UnitWeight");
    }
    for (const Fields& row : tables["JOINT COORDINATES"]) {
      const FE_Vector3D at(value(row, "Y"), value(row, "Z"), value(row, "XorR"));
      points[integer(row, "Joint")] = at;
    }
    // Joints that something connects become nodes; special joints only orient.
    auto nodeOf = [this](long long joint) {
      const std::string name = std::to_string(joint);
      if (FE_Node* existing = fe.getNode(name)) return existing;
      FE_Node* n = fe.createNode(name);
      n->setCoordinates(points.at(joint));
      return n;
    };
    auto minus = [](const FE_Vector3D& a, const FE_Vector3D& b) {
      return std::vector<double>{a.x - b.x, a.y - b.y, a.z - b.z};
    };

    std::map<std::string, Fields> sections;
    for (const Fields& row : tables["FRAME SECTION PROPERTIES 01 - GENERAL"])
      sections[text(row, "SectionName")] = row;
    std::map<long long, std::string> sectionOf;
    for (const Fields& row : tables["FRAME SECTION ASSIGNMENTS"])
      sectionOf[integer(row, "Frame")] = text(row, "AnalSect");
    std::map<long long, long long> orientingJoint;
    for (const Fields& row : tables["FRAME LOCAL AXES ASSIGNMENTS 2 - ADVANCED"])
      orientingJoint[integer(row, "Frame")] = integer(row, "PlVecJt2");
    for (const Fields& row : tables["CONNECTIVITY - FRAME"]) {
      const long long f = integer(row, "Frame");
      const Fields& section = sections.at(sectionOf.at(f));
      auto* s = static_cast<FE_CrossSectionBeam*>(fe.createCrossSection(text(section, "SectionName"), 0));
      s->setArea(value(section, "Area"));
      s->setTorsion(value(section, "TorsConst"));
      s->setIZZ(value(section, "I33"));
      s->setIYY(value(section, "I22"));
      FE_Node* i = nodeOf(integer(row, "JointI"));
      FE_Node* j = nodeOf(integer(row, "JointJ"));
      auto* member = static_cast<ME_Frame*>(fe.createMeta(std::to_string(f), 0));
      member->setMaterial(materials.at(text(section, "Material")));
      member->setNodes({i, j});
      member->addCrossSection(s);
      member->setSectionPositions({0.0});
      const std::vector<double> web = minus(points.at(orientingJoint.at(f)), i->getCoordinates());
      member->setWebVector(web.data());
      selfWeight += unitWeights.at(text(section, "Material")) * s->getArea() * member->getLength();
    }

    // Links: local 1 toward AxVecJt2 (the spring's X), the 1-3 plane through PlVecJt2 (its Y).
    std::map<long long, std::map<std::string, double>> stiffness;
    for (const Fields& row : tables["LINK PROPERTY DEFINITIONS 02 - LINEAR"])
      for (const auto& [k, v] : row)
        if (k == "TransKE" || k == "RotKE")
          stiffness[integer(row, "Link")][text(row, "DOF")] = std::stod(v) * kPoundsPerKip;
    std::map<long long, Fields> axes;
    for (const Fields& row : tables["LINK LOCAL AXES ASSIGNMENTS 2 - ADVANCED"])
      axes[integer(row, "Link")] = row;
    for (const Fields& row : tables["CONNECTIVITY - LINK"]) {
      const long long l = integer(row, "Link");
      FE_Node* i = nodeOf(integer(row, "JointI"));
      FE_Node* j = nodeOf(integer(row, "JointJ"));
      auto* spring = static_cast<ME_Spring*>(fe.createMeta(std::to_string(l), 3));
      spring->setNodes({i, j});
      spring->setAxis1(minus(points.at(integer(axes.at(l), "AxVecJt2")), i->getCoordinates()));
      spring->setAxis2(minus(points.at(integer(axes.at(l), "PlVecJt2")), i->getCoordinates()));
      std::map<std::string, double>& k = stiffness[l];
      FE_Matrix matrix(6, 6);
      const char* const order[6] = {"U1", "U3", "U2", "R1", "R3", "R2"};
      for (int d = 0; d < 6; ++d) matrix.at(d, d) = k[order[d]];
      spring->setStiffness(matrix);
    }

    // A body is a star of rigid links from its first joint.
    std::map<long long, std::vector<long long>> bodies;
    for (const Fields& row : tables["JOINT CONSTRAINT ASSIGNMENTS"])
      bodies[integer(row, "Constraint")].push_back(integer(row, "Joint"));
    int linkName = 0;
    for (const auto& [body, joints] : bodies)
      for (std::size_t k = 1; k < joints.size(); ++k)
        fe.createMeta("body" + std::to_string(linkName++), 2)
            ->setNodes({nodeOf(joints[0]), nodeOf(joints[k])});

    const std::map<std::string, std::pair<int, int>> restraintDofs = {
        {"U2", {0, 0}}, {"U3", {0, 1}}, {"U1", {0, 2}}, {"R2", {1, 0}}, {"R3", {1, 1}}, {"R1", {1, 2}}};
    for (const Fields& row : tables["JOINT RESTRAINT ASSIGNMENTS"]) {
      std::vector<int> flags[2] = {{0, 0, 0}, {0, 0, 0}};
      for (const auto& [k, v] : row)
        if (restraintDofs.count(k) != 0 && v == "YES")
          flags[restraintDofs.at(k).first][static_cast<std::size_t>(restraintDofs.at(k).second)] = 1;
      auto* c = static_cast<FE_NodalConstraint*>(fe.createConstraint(0));
      c->addNode(nodeOf(integer(row, "Joint")));
      c->addField(0, flags[0], {0.0, 0.0, 0.0});
      c->addField(1, flags[1], {0.0, 0.0, 0.0});
    }

    for (const Fields& row : tables["LOAD PATTERN DEFINITIONS"]) {
      FE_LoadCase* c = fe.createLoadCase(text(row, "LoadPat"));
      if (text(row, "SelfWtMult") == "1") {
        FE_BodyForce* weight = c->addBodyForce();
        weight->setMagnitude(1.0);
        weight->setDirection({0.0, -1.0, 0.0});
      }
    }
    const std::map<std::string, int> directions = {{"Y", 0}, {"Z", 1}, {"X", 2}};
    auto addLoads = [&](const Fields& row, bool distributed) {
      FE_ElementLoad* load = fe.getLoadCase(text(row, "LoadPat"))->addElementLoad();
      const bool moment = text(row, "Type") == "Moment";
      load->setLoadType(distributed ? (moment ? 2 : 1) : 0);
      for (const auto& [k, v] : row)
        if (k == "Frame") load->addElement(fe.getMeta(v));
      std::vector<double> m(6, 0.0);
      int direction = -1;
      for (const auto& [k, v] : row) {
        if (k == "Dir") direction = directions.at(v);
        const std::size_t d = static_cast<std::size_t>(direction);
        if (k == "FOverLA" || k == "MOverLA") m[d] = std::stod(v) * kPoundsPerKip;
        if (k == "FOverLB" || k == "MOverLB") m[d + 3] = std::stod(v) * kPoundsPerKip;
        if (k == "FORCE") m[d] = std::stod(v) * kPoundsPerKip;
        if (k == "MOMENT") m[d + 3] = std::stod(v) * kPoundsPerKip;
      }
      load->setMagnitudes(m);
      if (distributed) {
        load->setStartPoint({value(row, "AbsDistA"), 0.0, 0.0});
        load->setEndPoint({value(row, "AbsDistB"), 0.0, 0.0});
      } else {
        load->setStartPoint({value(row, "AbsDist"), 0.0, 0.0});
        load->setEndPoint({value(row, "AbsDist"), 0.0, 0.0});
      }
    };
    for (const Fields& row : tables["FRAME LOADS - DISTRIBUTED"]) addLoads(row, true);
    for (const Fields& row : tables["FRAME LOADS - POINT"]) addLoads(row, false);
  }
};

// A bridge of three prismatic spans, the middle one sloped, on a bent whose column stands on a
// spring and whose cap is tied to the deck by rigid links; pounds and feet.
struct Bridge {
  FE_Analysis fe;
  std::map<std::string, FE_Node*> nodes;
  std::map<std::string, ME_Element*> members;

  Bridge() {
    fe.allocateSolver(1);
    FE_Material* deckConcrete = concrete(fe, "0");
    auto* columnConcrete = static_cast<FE_LinElasticThermalMaterial*>(fe.createMaterial("1", 1));
    columnConcrete->setDensity(145.0);
    columnConcrete->setEmodulus(4000.0 * kKsi);
    columnConcrete->setGmodulus(1700.0 * kKsi);
    FE_CrossSection* girder = beamSection(fe, "0", 60.0, 900.0, 300.0, 150.0);
    FE_CrossSection* girder2 = beamSection(fe, "1", 55.0, 800.0, 280.0, 120.0);
    FE_CrossSection* column = beamSection(fe, "2", 12.0, 15.0, 15.0, 25.0);
    FE_CrossSection* cap = beamSection(fe, "3", 4.0, 4.0, 3.0, 5.0);
    const struct {
      const char* name;
      double x, y, z;
    } at[] = {{"0", 0, 10, 0}, {"1", 40, 10, 0}, {"2", 80, 14, 0}, {"3", 120, 14, 0}, {"4", 40, 8, 0},
              {"5", 40, 8, 6}, {"6", 40, 0, 0},  {"7", 40, 0, 0},  {"8", 40, 8, -6}};
    for (const auto& a : at) nodes[a.name] = node(fe, a.name, a.x, a.y, a.z);
    members["0"] = frame(fe, "0", nodes["0"], nodes["1"], deckConcrete, {{0.0, girder}});
    members["1"] = frame(fe, "1", nodes["1"], nodes["2"], deckConcrete, {{0.0, girder2}});
    members["2"] = frame(fe, "2", nodes["2"], nodes["3"], deckConcrete, {{0.0, girder}});
    members["3"] = frame(fe, "3", nodes["6"], nodes["4"], columnConcrete, {{0.0, column}}, {1.0, 0.0, 0.0});
    // The cap between the tied joints: a rigid zone.
    members["4"] = frame(fe, "4", nodes["8"], nodes["5"], columnConcrete, {{0.0, cap}}, {0.0, 1.0, 0.0});
    // Rigid links from the deck joint to the cap: the reader below rebuilds a body as links from
    // its first joint, and penalty links only agree to the penalty's precision otherwise.
    for (const char* name : {"5", "6", "7"}) members[name] = fe.createMeta(name, 2);
    members["5"]->setNodes({nodes["1"], nodes["4"]});
    members["6"]->setNodes({nodes["1"], nodes["5"]});
    members["7"]->setNodes({nodes["1"], nodes["8"]});
    // The column base on a spring, its axes turned about the vertical.
    ME_Spring* base = spring(fe, "8", {nodes["7"], nodes["6"]}, {0.6, 0.0, 0.8}, {0.0, 1.0, 0.0});
    FE_Matrix k(6, 6);
    const double terms[6] = {2e6, 6e7, 5e6, 4e9, 3e9, 6e9};
    for (int d = 0; d < 6; ++d) k.at(d, d) = terms[d];
    base->setStiffness(k);
    members["8"] = base;

    auto support = [this](const std::string& name, std::vector<int> displacement, std::vector<int> rotation) {
      auto* c = static_cast<FE_NodalConstraint*>(fe.createConstraint(0));
      c->addNode(nodes[name]);
      c->addField(0, displacement, {0.0, 0.0, 0.0});
      c->addField(1, rotation, {0.0, 0.0, 0.0});
    };
    support("0", {1, 1, 1}, {1, 0, 0});
    support("3", {0, 1, 1}, {1, 0, 0});
    support("7", {1, 1, 1}, {1, 1, 1});

    // "0": a unit load the export leaves out; "1": dead load with self weight; "2": added dead.
    FE_LoadCase* unit = fe.createLoadCase("0");
    FE_ElementLoad* u = unit->addElementLoad();
    u->setLoadType(0);
    u->addElement(members["0"]);
    u->setStartPoint({20.0, 0.0, 0.0});
    u->setMagnitudes({0.0, -1.0, 0.0, 0.0, 0.0, 0.0});
    FE_LoadCase* dead = fe.createLoadCase("1");
    FE_BodyForce* weight = dead->addBodyForce();
    weight->setMagnitude(1.0);
    weight->setDirection({0.0, -1.0, 0.0});
    FE_ElementLoad* p = dead->addElementLoad();
    p->setLoadType(0);
    p->addElement(members["2"]);
    p->setStartPoint({13.0, 0.0, 0.0});
    p->setMagnitudes({0.0, -30000.0, 4000.0, 0.0, 0.0, 0.0});
    FE_LoadCase* added = fe.createLoadCase("2");
    auto load = [&added](int type, ME_Element* member, double from, double to, std::vector<double> m,
                         bool local) {
      FE_ElementLoad* e = added->addElementLoad();
      e->setLoadType(type);
      e->addElement(member);
      e->setStartPoint({from, 0.0, 0.0});
      e->setEndPoint({to, 0.0, 0.0});
      e->setMagnitudes(m);
      e->setLocalFlag(local);
    };
    // A triangle from zero on the first span.
    load(1, members["0"], 0.0, 40.0, {0.0, 0.0, 0.0, 0.0, -6000.0, 0.0}, false);
    // Along the sloped span's local y and z, tapering.
    load(1, members["1"], 5.0, 35.0, {0.0, -1200.0, 150.0, 0.0, -600.0, 150.0}, true);
    // On the cap, inside the rigid zone.
    load(1, members["4"], 2.0, 10.0, {0.0, -500.0, 0.0, 0.0, -500.0, 0.0}, false);
    // A local point load with a moment on the last span, and a global point moment.
    load(0, members["2"], 25.0, 25.0, {300.0, -8000.0, 1000.0, 2000.0, 0.0, 40000.0}, true);
    load(0, members["1"], 10.0, 10.0, {0.0, 0.0, 0.0, 0.0, 15000.0, 0.0}, false);
    load(2, members["0"], 10.0, 30.0, {500.0, 0.0, 0.0, 500.0, 0.0, 0.0}, false);
    // A load in a span's rigid zone, which the builder carries to the frame's end as a force and
    // the moment of its lever, in the frame's local axes.
    load(0, members["2"], 0.0, 0.0, {0.0, -3000.0, 200.0, 1500.0, -800.0, -45000.0}, true);
  }
};

TEST(SAP2000RoundTrip, TheFileRebuildsTheSameFrame) {
  Bridge bridge;
  const Lines lines = SAP2000TableWriter(bridge.fe, {"1", "2"}).write();
  RebuiltModel rebuilt(lines);
  bridge.fe.analyze();
  rebuilt.fe.analyze();

  // Self weight: the original's sum of unit weight x area x length, in kip.
  double weight = 0.0;
  for (const auto& member : bridge.fe.getMesh().getMetaElements()) {
    const auto* f = dynamic_cast<const ME_Frame*>(member.get());
    if (f == nullptr) continue;
    const auto* section = static_cast<const FE_CrossSectionBeam*>(f->getCrossSections().front());
    weight += elasticProperties(f->getMaterial())->getDensity() * section->getArea() * f->getLength();
  }
  EXPECT_NEAR(rebuilt.selfWeight, weight * 0.001, 1e-9 * weight * 0.001);

  ASSERT_EQ(rebuilt.fe.getLoadCases().size(), 2u);
  EXPECT_EQ(rebuilt.fe.getLoadCases()[0]->getName(), "DL1");
  EXPECT_EQ(rebuilt.fe.getLoadCases()[1]->getName(), "ADL2");
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c == 0 ? "dead load" : "added dead load");
    const int original = c + 1;  // the unit load case is not exported
    double largest = 0.0;
    for (const auto& [name, n] : bridge.nodes)
      for (const int field : {0, 1})
        for (const double v : n->getFieldSolution(original, field)) largest = std::max(largest, std::abs(v));
    ASSERT_GT(largest, 1e-6);
    for (const auto& [name, n] : bridge.nodes) {
      FE_Node* copy = rebuilt.fe.getNode(std::to_string(std::stoi(name) + 1));
      ASSERT_NE(copy, nullptr) << "node " << name;
      for (const int field : {0, 1}) {
        const std::vector<double> expected = n->getFieldSolution(original, field);
        const std::vector<double> actual = copy->getFieldSolution(c, field);
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t d = 0; d < expected.size(); ++d) {
          EXPECT_NEAR(actual[d], expected[d], 1e-6 * largest)
              << "node " << name << " field " << field << " dof " << d;
        }
      }
    }
  }
}

}  // namespace sap_round_trip_test
