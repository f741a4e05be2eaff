// Springs as two-joint links, penalty links as rigid bodies, supports as joint restraints, and the
// two fixed tables after them.

#include <cmath>
#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "exchange/SAP2000TableWriter.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_ElementType.h"
#include "fe/FE_FieldDOFs.h"
#include "fe/FE_Matrix.h"
#include "fe/FE_NodalConstraint.h"
#include "fe/FE_Node.h"
#include "fe/ME_Spring.h"

namespace {


// The link's axes: local 1 along the spring's local X (toward the first special joint), local 3
// along its local Y (toward the second, "LocalPlane=13"), local 2 completing the set, which is
// the spring's local Z up to a sign the diagonal does not feel. The rows keep the order
// U2, U3, U1, R2, R3, R1.
struct StiffnessRow {
  const char* literal;
  int term;
};
constexpr StiffnessRow kStiffnessRows[] = {
    {"DOF=U2 Fixed=No TransKE=", 2}, {"DOF=U3 Fixed=No TransKE=", 1}, {"DOF=U1 Fixed=No TransKE=", 0},
    {"DOF=R2 Fixed=No RotKE=", 5},   {"DOF=R3 Fixed=No RotKE=", 4},   {"DOF=R1 Fixed=No RotKE=", 3},
};

double termOf(const FE_Matrix& k, int row, int col) {
  return row < k.getRows() && col < k.getCols() ? k.at(row, col) : 0.0;
}

bool hasCoupling(const FE_Matrix& k) {
  for (int row = 0; row < k.getRows(); ++row)
    for (int col = 0; col < k.getCols(); ++col)
      if (row != col && k.at(row, col) != 0.0) return true;
  return false;
}

std::string stiffnessText(double value) {
  return std::isfinite(value) ? realToString(value) : std::string("0.0");
}

bool holds(const std::vector<long long>& group, long long joint) {
  for (const long long j : group)
    if (j == joint) return true;
  return false;
}

// The restraint texts by field (displacement, rotation) and FE axis (x, y, z), in the file's axes.
constexpr const char* kRestraints[2][3] = {{"U2=YES ", "U3=YES ", "U1=YES "},
                                           {"R2=YES ", "R3=YES ", "R1=YES "}};

}  // namespace

std::vector<std::vector<long long>> SAP2000TableWriter::bodyGroups(
    std::vector<std::vector<long long>> groups) {
  // After a merge the groups passed over are compared again with the joints it brought in, so a
  // chain of links joins whatever order the links were made in.
  const std::size_t n = groups.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t j = i + 1;
    while (j < n) {
      for (std::size_t k = 0; k < groups[i].size(); ++k) {
        for (std::size_t m = 0; m < groups[j].size(); ++m) {
          if (groups[i][k] != groups[j][m]) continue;
          for (const long long joint : groups[j])
            if (!holds(groups[i], joint)) groups[i].push_back(joint);
          groups[j].clear();
          j = i + 1;
          break;
        }
      }
      ++j;
    }
  }
  return groups;
}

void SAP2000TableWriter::writeLinks() {
  const auto& members = analysis_.getMesh().getMetaElements();
  std::vector<const ME_Spring*> springs;
  for (const auto& member : members) {
    const auto* spring = dynamic_cast<const ME_Spring*>(member.get());
    if (member->getType() == kSpringElement && spring != nullptr) springs.push_back(spring);
  }
  auto link = [](const ME_Element& member) { return "Link=" + intToString(number(member.getName()) + 1); };

  opening();
  header("LINK PROPERTY DEFINITIONS 01 - GENERAL");
  for (const ME_Spring* spring : springs)
    add(kSeparator + link(*spring) + kSeparator + "LinkType=Linear Color=Green");

  header("LINK PROPERTY DEFINITIONS 02 - LINEAR");
  // The model holds lb/ft and lb-ft/rad; the file declares kip and ft.
  const double translational = F_ / L_;
  const double rotational = F_ * L_;
  std::vector<std::string> coupled;
  for (const ME_Spring* spring : springs) {
    const FE_Matrix k = spring->getStiffness();
    if (hasCoupling(k)) coupled.push_back(spring->getName());
    for (const StiffnessRow& row : kStiffnessRows) {
      const double factor = row.term < 3 ? translational : rotational;
      add(kSeparator + link(*spring) + kSeparator + row.literal +
          stiffnessText(termOf(k, row.term, row.term) * factor));
    }
  }
  if (!coupled.empty()) {
    std::string names;
    for (const std::string& name : coupled) names += (names.empty() ? "" : ", ") + name;
    reportMessage("The stiffness of spring member" + std::string(coupled.size() > 1 ? "s " : " ") + names +
                  " couples its directions. The structural program file carries only the direct stiffness of "
                  "each direction; the coupling terms are left out.");
  }

  header("LINK PROPERTY ASSIGNMENTS");
  for (const ME_Spring* spring : springs) {
    const std::string n = intToString(number(spring->getName()) + 1);
    add(kSeparator + ("Link=" + n) + "  LinkType=Linear   LinkJoints=TwoJoint   LinkProp=" + n);
  }

  header("LINK LOCAL AXES ASSIGNMENTS 1 - TYPICAL");
  for (const ME_Spring* spring : springs) add(kSeparator + link(*spring) + "    Angle=0   AdvanceAxes=Yes");

  header("LINK LOCAL AXES ASSIGNMENTS 2 - ADVANCED");
  const long long nodeCount = analysis_.getNodeCount();
  const long long memberCount = analysis_.getMetaElementCount();
  for (const ME_Spring* spring : springs) {
    // Without a node there is nothing to orient from (and no special joints were placed).
    if (spring->getFirstNode() == nullptr) continue;
    const long long m = number(spring->getName());
    const std::string j1 = intToString(joint(spring->getFirstNode()));
    add(kSeparator + link(*spring) +
        "  LocalPlane=13   AxOption1=\"Two Joints\"   AxCoordSys=GLOBAL   AxCoordDir=Z  AxVecJt1=" + j1 +
        "  AxVecJt2=" + intToString(nodeCount + m + 1) +
        " PlOption1=\"Two Joints\"   PlCoordSys=GLOBAL CoordDir1=Z   CoordDir2=X   PlVecJt1=" + j1 +
        " PlVecJt2=" + intToString(nodeCount + memberCount + m + 1) +
        " AxVecX=0 AxVecY=0 AxVecZ=1 PlVecX=1 PlVecY=0 PlVecZ=0");
  }

  header("CONNECTIVITY - LINK");
  for (const ME_Spring* spring : springs) {
    std::string row = kSeparator + link(*spring) + "  JointI=";
    bool first = true;
    for (const FE_Node* node : spring->getNodes()) {
      row += intToString(joint(node));
      if (first) row += " JointJ=";
      first = false;
    }
    add(std::move(row));
  }
  opening();
  opening();
}

void SAP2000TableWriter::writeConstraints() {
  std::vector<std::vector<long long>> links;
  for (const auto& member : analysis_.getMesh().getMetaElements()) {
    if (member->getType() != kPenLinkElement) continue;
    std::vector<long long> joints;
    for (const FE_Node* node : member->getNodes()) joints.push_back(joint(node));
    links.push_back(std::move(joints));
  }
  const std::vector<std::vector<long long>> groups = bodyGroups(std::move(links));

  opening();
  header("CONSTRAINT DEFINITIONS - BODY");
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (groups[g].empty()) continue;
    add(kSeparator + ("NAME=" + intToString(static_cast<long long>(g))) +
        " CoordSys=GLOBAL   UX=Yes   UY=Yes   UZ=Yes   RX=Yes   RY=Yes   RZ=Yes");
  }
  opening();
  header("JOINT CONSTRAINT ASSIGNMENTS");
  for (std::size_t g = 0; g < groups.size(); ++g)
    for (const long long j : groups[g])
      add(kSeparator + ("   Joint=" + intToString(j)) +
          " Constraint=" + intToString(static_cast<long long>(g)));

  opening();
  header("JOINT RESTRAINT ASSIGNMENTS");
  for (const auto& constraint : analysis_.getMesh().getConstraints()) {
    const auto* nodal = dynamic_cast<const FE_NodalConstraint*>(constraint.get());
    if (constraint->getType() != 0 || nodal == nullptr) continue;
    // What is fixed is the same for every node of the constraint; the prescribed values (a
    // settlement) are not part of a restraint.
    std::string fixed;
    for (const auto& field : nodal->getFieldDOFs()) {
      const int id = field->getFieldID();
      if (id != 0 && id != 1) continue;
      const std::vector<bool>& flags = field->flags();
      for (std::size_t d = 0; d < 3 && d < flags.size(); ++d)
        if (flags[d]) fixed += kSeparator + std::string(kRestraints[id][d]);
    }
    for (const FE_Node* node : nodal->getNodes()) {
      if (node == nullptr) continue;
      add(std::string(kSeparator) + kSeparator + "  Joint=" + intToString(joint(node)) + " " + fixed);
    }
  }

  opening();
  opening();
  header("JOINT PATTERN DEFINITIONS");
  add("   Pattern=DEFAULT");
  opening();
  header("MASS SOURCE");
  add("   MassSource=MSSSRC1   Elements=Yes   Masses=Yes   Loads=No   IsDefault=Yes");
  opening();
  opening();
}
