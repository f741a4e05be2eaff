// The Constraints section: prescribed fields, boundary springs and force releases, in the order
// the mesh holds them. Another kind of constraint is not part of the engine driver's input.

#include <string>
#include <vector>

#include "core/TextUtils.h"
#include "exchange/FE_EngineInputWriter.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_BoundarySpring.h"
#include "fe/FE_ForceRelease.h"
#include "fe/FE_Matrix.h"
#include "fe/FE_NodalConstraint.h"
#include "fe/FE_Node.h"
#include "fe/ME_Element.h"

using fe_input::comment, fe_input::field, fe_input::intField, fe_input::realField;

namespace {

// Two separators, then each name after two blanks: "        7".
template <class Objects>
std::string constraintNames(const Objects& objects) {
  // The two separators indent the names below the counts line, which has one separator before each
  // number.
  std::string line = std::string(fe_input::kSeparator) + fe_input::kSeparator;
  for (const auto* object : objects) {
    line += "  ";
    // A null entry is not dereferenced; it leaves just its two blanks in the line.
    if (object != nullptr) line += object->getName();
  }
  return line;
}

// Gives the first data line of a record: the type number, then how many nodes or elements the
// names line under it lists. The count has to come from the same container as that names line.
std::string countsLine(int type, std::size_t count) {
  std::string line;
  intField(line, type);
  intField(line, static_cast<long long>(count));
  return line;
}

// Writes exactly three components whatever the vector's size: {1, 2} gives 1, 2 and 0, and a
// fourth value is dropped.
std::string constraintVectorLine(const std::vector<double>& values) {
  std::string line = fe_input::kSeparator;
  for (std::size_t i = 0; i < 3; ++i) realField(line, fe_input::valueAt(values, i));
  return line;
}

// The record runs from counts to content: node count, node names, field count, then one line per
// field. Each count is taken from the container that is looped over next, so the two agree.
void addPrescribedField(std::vector<std::string>& lines, const FE_NodalConstraint& constraint) {
  lines.push_back(comment(41, "Prescribed Field"));
  lines.push_back(countsLine(FE_Constraint::kPrescribed, constraint.getNodes().size()));
  lines.push_back(constraintNames(constraint.getNodes()));
  const auto& fields = constraint.getFieldDOFs();
  lines.push_back(std::string(fe_input::kSeparator) + fe_input::kSeparator +
                  intToString(static_cast<long long>(fields.size())));
  for (const auto& record : fields) {
    std::string line = std::string(fe_input::kSeparator) + fe_input::kSeparator + fe_input::kSeparator +
                       intToString(record->getFieldID());
    const std::vector<bool>& flags = record->flags();
    // The flags set the length of the line and the values follow them. Flags {true, false, true}
    // with the single value 0.5 give the pairs 1 and 0.5, 0 and 0, 1 and 0; values beyond the last
    // flag are not written.
    for (std::size_t i = 0; i < flags.size(); ++i) {
      field(line, flags[i] ? "1" : "0");
      line += "  ";
      line += realToString(fe_input::valueAt(record->values(), i));
    }
    lines.push_back(std::move(line));
  }
}

// After the node names come the local X axis, the local Y axis and the stiffness, the order in
// which the legend describes them.
void addBoundarySpring(std::vector<std::string>& lines, const FE_BoundarySpring& spring) {
  lines.push_back(comment(41, "Boundary Spring"));
  lines.push_back(countsLine(FE_Constraint::kBoundarySpring, spring.getNodes().size()));
  lines.push_back(constraintNames(spring.getNodes()));
  lines.push_back(constraintVectorLine(spring.getLocalXaxis()));
  lines.push_back(constraintVectorLine(spring.getLocalYaxis()));
  const FE_Matrix k = spring.getSpringStiffness();
  // Six rows of six are written whatever the size of k. The bounds test comes before at(), so a 3
  // by 3 matrix fills the upper left corner and every other entry is 0; an unset matrix gives all
  // zeros.
  for (int row = 0; row < 6; ++row) {
    std::string line = fe_input::kSeparator;
    for (int col = 0; col < 6; ++col)
      realField(line, row < k.getRows() && col < k.getCols() ? k.at(row, col) : 0.0);
    lines.push_back(std::move(line));
  }
}

// Unlike the other two records, this one names members rather than nodes, so its count is a count
// of members.
void addForceRelease(std::vector<std::string>& lines, const FE_ForceRelease& release) {
  lines.push_back(comment(41, "Force Release"));
  lines.push_back(countsLine(FE_Constraint::kForceRelease, release.getMetaElements().size()));
  lines.push_back(constraintNames(release.getMetaElements()));
  // The engine driver reads frame members only, whose ends have twelve forces between them.
  lines.push_back(std::string(fe_input::kSeparator) + fe_input::kSeparator + "12");
  std::string flags = fe_input::kSeparator;
  // The loop writes as many flags as the release holds, while the 12 above is fixed text; the two
  // agree only for a release with twelve flags. The same goes for the magnitudes below.
  for (const bool released : release.getReleaseFlags()) field(flags, released ? "1" : "0");
  lines.push_back(std::move(flags));
  std::string magnitudes = fe_input::kSeparator;
  for (const double magnitude : release.getReleaseMagnitudes()) realField(magnitudes, magnitude);
  lines.push_back(std::move(magnitudes));
}

}  // namespace

// Title and legend are written once, ahead of the records, and an analysis without constraints
// adds no line at all.
void FE_EngineInputWriter::writeConstraints() {
  const auto& constraints = analysis_.getMesh().getConstraints();
  if (!constraints.empty()) {
    openSection("Constraints");
    // The type numbers in this legend are plain text, whereas the records write the FE_Constraint
    // constants. A changed constant or record layout needs the matching change here.
    for (const char* legend : {
             "//    Prescribed Field:                (Type 0)",
             "//       Type    numNode",
             "//       nodeIDs[numNode]",
             "//       numFields",
             "//          fieldType  {flag[i]  value[i],  i=0..n}",
             "//",
             "//          Where fieldType: 0 = Displacement (3 dof)",
             "//                           1 = Rotation     (3 dof)",
             "//                           2 = Pressure     (1 dof)",
             "//                flag:      0 = Free",
             "//                           1 = Constrained",
             "//                dof Order    = x, y, z",
             "//",
             "//    Boundary Spring:                 (Type 1)",
             "//       Type    numNode",
             "//       nodeIDs[numNode]",
             "//       xOrient  yOrient  zOrient     (local X)",
             "//       xOrient  yOrient  zOrient     (local Y)",
             "//       dof11  dof12  dof13  dof14  dof15  dof16",
             "//       dof21  dof22  dof23  dof24  dof25  dof26",
             "//       dof31  dof32  dof33  dof34  dof35  dof36",
             "//       dof41  dof42  dof43  dof44  dof45  dof46",
             "//       dof51  dof52  dof53  dof54  dof55  dof56",
             "//       dof61  dof62  dof63  dof64  dof65  dof66",
             "//",
             "//    Force Release:                   (Type 2)",
             "//       Type       numElement",
             "//       elementIDs[numElement]",
             "//       numDofs",
             "//       releaseFlags [0..n]       (See Note 2)",
             "//       releaseMags  [0..n]",
             "//",
             "//       Where releaseFlags: 0 = Unmodified",
             "//                           1 = Released",
             "//             numDofs = 12 for frame elements",
             "//             12 dof  = Fx, Fy, Fz, Mx, My, Mz,  (Initial)",
             "//                       Fx, Fy, Fz, Mx, My, Mz   (Terminal)",
             "//",
         })
      add(legend);
  }
  for (const auto& constraint : constraints) {
    // The type number picks the record and the cast then confirms the class; a constraint whose
    // type and class disagree adds nothing. The class alone would not do, because nodal loads are
    // FE_NodalConstraint objects as well.
    switch (constraint->getType()) {
      case FE_Constraint::kPrescribed:
        if (const auto* prescribed = dynamic_cast<const FE_NodalConstraint*>(constraint.get()))
          addPrescribedField(lines_, *prescribed);
        break;
      case FE_Constraint::kBoundarySpring:
        if (const auto* spring = dynamic_cast<const FE_BoundarySpring*>(constraint.get()))
          addBoundarySpring(lines_, *spring);
        break;
      case FE_Constraint::kForceRelease:
        if (const auto* release = dynamic_cast<const FE_ForceRelease*>(constraint.get()))
          addForceRelease(lines_, *release);
        break;
      // Other kinds are passed over without even a comment line, unlike unknown elements and
      // element loads, which are named in the file.
      default:
        break;
    }
  }
}
