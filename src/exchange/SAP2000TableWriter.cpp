/*
 * Turns a finite-element model into the text lines of a table file, for which write is the single
 * entry point. It fixes the two unit factors first, because the table methods multiply by them,
 * and the tables then follow in a set order and append to the shared line list. The tables refer
 * to one another by computed numbers and names rather than by pointers: joints, frames and
 * orientation points get their numbers from object names and from the node and member counts, so a
 * numbering rule changed in one table has to change in the others.
 */
#include "exchange/SAP2000TableWriter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "core/TextUtils.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_CrossSection.h"
#include "fe/FE_ElementType.h"
#include "fe/FE_Material.h"
#include "fe/FE_Node.h"
#include "fe/ME_Frame.h"
#include "fe/ME_Spring.h"
#include "units/UnitConverter.h"

namespace {


// Past the end counts as 0, so an offset with fewer than three components still gives a point.
double valueAt(const std::vector<double>& values, std::size_t index) {
  return index < values.size() ? values[index] : 0.0;
}

// Length-weighted averages of a frame's section properties: the stretch before the first location
// carries the first section, the stretch after the last the last section, and consecutive
// locations the mean of their two sections. Sections other than beams add nothing.
struct SectionAverages {
  double area = 0.0;
  double torsion = 0.0;
  double iyy = 0.0;
  double izz = 0.0;
};

// Sums property times length and divides by the member's length at the end. With areas 2 and 4 at
// positions 0 and 6 of a member 10 long, the first section adds 2 * 0, the pair adds 3 * 6 = 18
// and the tail adds 4 * 4 = 16, which gives 34 / 10 = 3.4.
SectionAverages averagedSection(const ME_Frame& frame) {
  const std::vector<const FE_CrossSection*>& sections = frame.getCrossSections();
  const std::vector<double> locations = frame.getSectionPositions();
  // The shorter list sets the limit, so a section without a position, or a position without a
  // section, is not read.
  const std::size_t n = std::min(sections.size(), locations.size());
  auto beamAt = [&](std::size_t i) -> const FE_CrossSectionBeam* {
    if (sections[i] == nullptr || sections[i]->getSectionType() != 0) return nullptr;
    return dynamic_cast<const FE_CrossSectionBeam*>(sections[i]);
  };
  const double length = frame.getLength();
  SectionAverages result;
  // The negated test also catches a length that is not a number, which would otherwise spread
  // through the division at the end.
  if (!(length > 0.0) || !std::isfinite(length)) {
    // Ends that coincide leave nothing to weigh by: the member is its first section.
    for (std::size_t i = 0; i < n; ++i) {
      if (const FE_CrossSectionBeam* beam = beamAt(i)) {
        result = {beam->getArea(), beam->getTorsion(), beam->getIYY(), beam->getIZZ()};
        break;
      }
    }
    return result;
  }
  SectionAverages sum;
  const FE_CrossSectionBeam* previous = nullptr;
  auto addWeighted = [&sum](const FE_CrossSectionBeam& a, const FE_CrossSectionBeam& b, double weight) {
    sum.area += (a.getArea() + b.getArea()) / 2.0 * weight;
    sum.torsion += (a.getTorsion() + b.getTorsion()) / 2.0 * weight;
    sum.iyy += (a.getIYY() + b.getIYY()) / 2.0 * weight;
    sum.izz += (a.getIZZ() + b.getIZZ()) / 2.0 * weight;
  };
  for (std::size_t i = 0; i < n; ++i) {
    const FE_CrossSectionBeam* beam = beamAt(i);
    if (beam == nullptr) continue;
    // Until a beam has been met there is no partner to average with, so this one carries the whole
    // stretch from the start of the member. If the entry at position 0 is no beam and the next one
    // lies at 3, that next one is weighted by 3.
    if (i == 0 || previous == nullptr)
      addWeighted(*beam, *beam, locations[i]);
    else
      addWeighted(*beam, *previous, locations[i] - locations[i - 1]);
    if (i == n - 1) addWeighted(*beam, *beam, length - locations[i]);
    previous = beam;
  }
  return {sum.area / length, sum.torsion / length, sum.iyy / length, sum.izz / length};
}

}  // namespace

SAP2000TableWriter::SAP2000TableWriter(const FE_Analysis& analysis, std::vector<std::string> loadCases)
    : analysis_(analysis), loadCases_(std::move(loadCases)) {}

std::string SAP2000TableWriter::real(double value) {
  if (!std::isfinite(value)) return "0.0";
  return trimNumberZeros(formatReal(value, 10));
}

// Reading stops at the first character that is not a digit: "12a" gives 12 and "B3" gives 0. The
// bound is tested before the multiplication, so value * 10 + digit cannot pass a quarter of the
// type's range, and the callers still have room to add node and member counts.
long long SAP2000TableWriter::number(const std::string& name) {
  long long value = 0;
  for (const char c : name) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) break;
    const int digit = c - '0';
    // Far beyond any model; saturating keeps the joints that follow it numbered above it.
    if (value > (std::numeric_limits<long long>::max() / 4 - digit) / 10)
      return std::numeric_limits<long long>::max() / 4;
    value = value * 10 + digit;
  }
  return value;
}

// The added 1 makes a node named "0" joint 1. A null node and a name without leading digits end at
// joint 1 too.
long long SAP2000TableWriter::joint(const FE_Node* node) {
  return (node != nullptr ? number(node->getName()) : 0) + 1;
}

// The factors have to be set before the first table is written, since the members start at 1.0 and
// would leave the values in internal units. The lines are moved out to the caller, and clearing
// them at the start lets the same writer be used again.
std::vector<std::string> SAP2000TableWriter::write() {
  lines_.clear();
  // The file declares kip and ft; the user's own units play no part.
  F_ = unitConverter.fromInternalSymbol(1.0, "kip");
  L_ = unitConverter.fromInternalSymbol(1.0, "ft");
  writeProgramControl();
  writeMaterials();
  writeJoints();
  writeFrameSections();
  writeFrameAxes();
  writeLinks();
  writeConstraints();
  writeLoadCases();
  writeFrameLoads();
  add("END TABLE DATA");
  return std::move(lines_);
}

void SAP2000TableWriter::writeProgramControl() {
  add("  ");
  header("PROGRAM CONTROL");
  add("   ProgramName=\"CSiBridge 2017\"   Version=19.1.0   CurrUnits=\"Kip, ft, F\" ");
  opening();
  opening();
}

void SAP2000TableWriter::writeMaterials() {
  const auto& materials = analysis_.getMaterials();
  if (materials.empty()) return;
  // Collected once so that both material tables list the same materials in the same order.
  // Materials of another type, or without elastic properties, appear in neither.
  std::vector<std::pair<const FE_Material*, const FE_ElasticProperties*>> elastic;
  for (const auto& material : materials) {
    const int type = material->getMaterialType();
    const FE_ElasticProperties* properties = elasticProperties(material.get());
    if ((type == 0 || type == 1) && properties != nullptr) elastic.emplace_back(material.get(), properties);
  }
  opening();
  header("MATERIAL PROPERTIES 01 - GENERAL");
  for (const auto& [material, properties] : elastic)
    add(kSeparator + ("Material=" + material->getName()) + kSeparator +
        "Type=Other   SymType=Isotropic   TempDepend=No   Color=Black");
  opening();
  header("MATERIAL PROPERTIES 02 - BASIC MECHANICAL PROPERTIES");
  // Dividing by a length factor converts "per length". With an internal inch L_ is 1/12, so a
  // weight per cubic inch is multiplied by 1728 to become one per cubic foot.
  const double weightFactor = F_ / (L_ * L_ * L_);
  // Mass per volume is force per volume over an acceleration (length per time squared).
  const double massFactor = weightFactor / L_;
  const double modulusFactor = F_ / (L_ * L_);
  for (const auto& [material, properties] : elastic) {
    const double w = properties->getDensity();
    // Follows from G = E / (2 (1 + nu)): with E = 2.6 G this gives 1.3 - 1 = 0.3. A shear modulus
    // of zero makes it infinite or not a number, and the row then says 0.0.
    const double poisson = properties->getEmodulus() / 2.0 / properties->getGmodulus() - 1.0;
    std::string row = kSeparator + ("Material=" + material->getName());
    row += kSeparator + ("UnitMass=" + real(unitWeightToDensity(w) * massFactor));
    row += kSeparator + ("UnitWeight=" + real(w * weightFactor));
    row += kSeparator + ("E1=" + real(properties->getEmodulus() * modulusFactor));
    row += kSeparator + ("U12=" + (std::isfinite(poisson) ? realToString(poisson) : std::string("0.0")));
    row += kSeparator + std::string("A1=0 ");
    add(std::move(row));
  }
}

void SAP2000TableWriter::writeJoints() {
  const long long nodeCount = analysis_.getNodeCount();
  const long long memberCount = analysis_.getMetaElementCount();
  if (nodeCount > 0) {
    opening();
    opening();
    header("JOINT COORDINATES");
    opening();
  }
  // A node numbered below one already written (one meshing added inside a member) is not a
  // joint of its own.
  long long highest = 0;
  for (const auto& node : analysis_.getMesh().getNodes()) {
    const long long j = joint(node.get());
    if (j > highest) {
      // Model z, x, y become file X, Y, Z. This is a cyclic exchange, so a right-handed system
      // stays right-handed and the model's vertical y ends up as Z. The orientation points below
      // need the same exchange.
      const FE_Vector3D at = node->getCoordinates();
      add(kSeparator + ("Joint=" + intToString(j)) + kSeparator +
          " CoordSys=GLOBAL   CoordType=Cartesian   XorR=" + real(at.z * L_) + kSeparator +
          "Y=" + real(at.x * L_) + kSeparator + "Z=" + real(at.y * L_) + kSeparator + "SpecialJt=Yes");
    }
    highest = std::max(highest, j);
  }
  // Writes an orientation point, which is the given position moved by a direction vector. The
  // offset is added in internal length units and model axes before conversion, so a web of (0, 1,
  // 0) puts the point one internal unit above the member's first node.
  auto special = [this](long long j, const FE_Vector3D& at, const std::vector<double>& offset) {
    const double x = at.x + valueAt(offset, 0);
    const double y = at.y + valueAt(offset, 1);
    const double z = at.z + valueAt(offset, 2);
    add(kSeparator + ("Joint=" + intToString(j)) + " CoordSys=GLOBAL   CoordType=Cartesian   XorR=" +
        real(z * L_) + "  Y=" + real(x * L_) + "  Z=" + real(y * L_) + kSeparator + "SpecialJt=Yes");
  };
  for (const auto& member : analysis_.getMesh().getMetaElements()) {
    const FE_Node* first = member->getFirstNode();
    if (first == nullptr) continue;
    // Orientation points are numbered behind the nodes by member number. With 40 nodes and 10
    // members, a frame named "3" gets joint 44, while a spring named "3" gets 44 for its first
    // axis and 54 for its second. The member count keeps the second axes apart from the first
    // ones.
    const long long m = number(member->getName());
    const FE_Vector3D at = first->getCoordinates();
    if (member->getType() == kFrameElement) {
      const auto* frame = dynamic_cast<const ME_Frame*>(member.get());
      if (frame == nullptr) continue;
      double web[3] = {0.0, 0.0, 0.0};
      frame->getWebVector(web);
      special(nodeCount + m + 1, at, {web[0], web[1], web[2]});
    } else if (member->getType() == kSpringElement) {
      const auto* spring = dynamic_cast<const ME_Spring*>(member.get());
      if (spring == nullptr) continue;
      special(nodeCount + m + 1, at, spring->getAxis1());
      special(nodeCount + memberCount + m + 1, at, spring->getAxis2());
    }
  }
}

// Gives each frame a section of its own, named "w" plus the member's name, because the averaged
// properties belong to that member alone. The assignment table rebuilds the same name, so both
// places must use the same prefix.
void SAP2000TableWriter::writeFrameSections() {
  if (!analysis_.getCrossSections().empty()) {
    opening();
    opening();
    header("FRAME SECTION PROPERTIES 01 - GENERAL");
  }
  const double areaFactor = L_ * L_;
  // Area factor squared is length to the fourth power, which suits the torsion constant as well as
  // both moments of inertia.
  const double inertiaFactor = areaFactor * areaFactor;
  for (const auto& member : analysis_.getMesh().getMetaElements()) {
    const auto* frame = dynamic_cast<const ME_Frame*>(member.get());
    if (member->getType() != kFrameElement || frame == nullptr) continue;
    const SectionAverages average = averagedSection(*frame);
    const FE_Material* material = frame->getMaterial();
    std::string row = kSeparator + ("SectionName=w" + frame->getName());
    row += kSeparator +
           ("Material=" + trimNumberZeros(material != nullptr ? material->getName() : std::string()));
    row += kSeparator + std::string("Shape=General");
    row += kSeparator + ("Area=" + real(average.area * areaFactor));
    row += kSeparator + ("TorsConst=" + real(average.torsion * inertiaFactor));
    // The file's axis 3 takes the model's local z inertia and its axis 2 the local y inertia.
    row += kSeparator + ("I33=" + real(average.izz * inertiaFactor));
    row += kSeparator + ("I22=" + real(average.iyy * inertiaFactor));
    row += kSeparator + std::string("AS2=0 ");
    row += kSeparator + std::string("AS3=0 ");
    add(std::move(row));
  }
  header("FRAME SECTION ASSIGNMENTS");
  for (const auto& member : analysis_.getMesh().getMetaElements()) {
    if (member->getType() != kFrameElement) continue;
    add(kSeparator + ("Frame=" + intToString(number(member->getName()) + 1)) + " AnalSect=w" +
        member->getName());
  }
}

// Writes three tables that share the frame number, the member's name read as a number plus 1. The
// same expression stands in the section assignments, so a frame keeps one number throughout the
// file.
void SAP2000TableWriter::writeFrameAxes() {
  const auto& members = analysis_.getMesh().getMetaElements();
  header("CONNECTIVITY - FRAME");
  for (const auto& member : members) {
    if (member->getType() != kFrameElement) continue;
    // The second label is added after the first joint inside the loop, so a member between joints
    // 4 and 5 gives "JointI=4 JointJ=5".
    std::string row = kSeparator + ("Frame=" + intToString(number(member->getName()) + 1)) + "  JointI=";
    bool first = true;
    for (const FE_Node* node : member->getNodes()) {
      row += intToString(joint(node));
      if (first) row += " JointJ=";
      first = false;
    }
    add(std::move(row));
  }
  opening();
  header("FRAME LOCAL AXES ASSIGNMENTS 1 - TYPICAL");
  for (const auto& member : members) {
    if (member->getType() != kFrameElement) continue;
    add(kSeparator + ("Frame=" + intToString(number(member->getName()) + 1)) + "  Angle=0   AdvanceAxes=Yes");
  }
  header("FRAME LOCAL AXES ASSIGNMENTS 2 - ADVANCED");
  const long long nodeCount = analysis_.getNodeCount();
  for (const auto& member : members) {
    if (member->getType() != kFrameElement) continue;
    // Must give the same number as the orientation point that writeJoints placed at the tip of
    // this frame's web vector. The row names that joint as the second one of its plane vector, so
    // a different formula would turn the section about its axis.
    const long long m = number(member->getName());
    add(kSeparator + ("Frame=" + intToString(m + 1)) +
        "  LocalPlane=12   PlOption1=\"Two Joints\"   PlCoordSys=GLOBAL   CoordDir1=Z   CoordDir2=X   "
        "PlVecJt1=0  "
        "PlVecJt2=" +
        intToString(nodeCount + m + 1) + " PlVecX=0   PlVecY=0   PlVecZ=1");
  }
}
