// The Elements section: one record per member (meta element), in creation order. The FE elements
// meshing divides a member into are the engine driver's to make; the file gives members only.

#include <algorithm>
#include <string>
#include <vector>

#include "core/TextUtils.h"
#include "exchange/FE_EngineInputWriter.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_CrossSection.h"
#include "fe/FE_ElementType.h"
#include "fe/FE_Material.h"
#include "fe/FE_Matrix.h"
#include "fe/FE_Node.h"
#include "fe/ME_Discrete.h"
#include "fe/ME_Frame.h"
#include "fe/ME_Spring.h"

using fe_input::comment, fe_input::field, fe_input::intField, fe_input::realField;

namespace {

// "      3   4": one separator, then each node's identifier after another.
std::string nodeLine(const ME_Element& member) {
  std::string line = fe_input::kSeparator;
  for (const FE_Node* node : member.getNodes())
    field(line, node != nullptr ? node->getName() : std::string());
  return line;
}

std::string vectorLine(const std::vector<double>& values) {
  std::string line = fe_input::kSeparator;
  for (std::size_t i = 0; i < 3; ++i) realField(line, fe_input::valueAt(values, i));
  return line;
}

// Six rows of six; a matrix smaller than that (never set) is written with zeros.
void addStiffness(std::vector<std::string>& lines, const FE_Matrix& k) {
  for (int row = 0; row < 6; ++row) {
    std::string line = fe_input::kSeparator;
    for (int col = 0; col < 6; ++col)
      realField(line, row < k.getRows() && col < k.getCols() ? k.at(row, col) : 0.0);
    lines.push_back(std::move(line));
  }
}

// "      0      2      5  0.0   6  42.5": material, section count, then each section with its
// location along the member.
std::string sectionLine(const ME_Discrete& member) {
  std::string line;
  const FE_Material* material = member.getMaterial();
  field(line,
        fe_input::kSeparator + trimNumberZeros(material != nullptr ? material->getName() : std::string()));
  field(line, fe_input::kSeparator + intToString(member.getSectionCount()));
  line += fe_input::kSeparator;
  const std::vector<const FE_CrossSection*>& sections = member.getCrossSections();
  const std::vector<double> positions = member.getSectionPositions();
  // The model keeps one location per section; a pair is written only where both are there.
  const std::size_t pairs = std::min(sections.size(), positions.size());
  for (std::size_t i = 0; i < pairs; ++i) {
    field(line, trimNumberZeros(sections[i] != nullptr ? sections[i]->getName() : std::string()));
    line += "  ";
    line += realToString(positions[i]);
  }
  return line;
}

}  // namespace

void FE_EngineInputWriter::writeElements() {
  if (analysis_.getMetaElementCount() > 0) {
    openSection("Elements");
    add("//    ID  Type");
    add("//");
    add("//    Frame Element:                   (Type 0)");
    add("//       matID  numXC  {xcIDs[i]  xcLocs[i],  i=0..n}");
    add("//       Inode  Jnode");
    add("//       xOrient  yOrient  zOrient");
    add("//");
    add("//    Penalty Link:                    (Type 2)");
    add("//       Inode  Jnode");
    add("//");
    add("//    Spring Element:                  (Type 3)");
    add("//       Inode  Jnode");
    add("//       xOrient  yOrient  zOrient     (local X)");
    add("//       xOrient  yOrient  zOrient     (local Y)");
    add("//       dof11  dof12  dof13  dof14  dof15  dof16");
    add("//       dof21  dof22  dof23  dof24  dof25  dof26");
    add("//       dof31  dof32  dof33  dof34  dof35  dof36");
    add("//       dof41  dof42  dof43  dof44  dof45  dof46");
    add("//       dof51  dof52  dof53  dof54  dof55  dof56");
    add("//       dof61  dof62  dof63  dof64  dof65  dof66");
    add("//");
  }
  for (const auto& member : analysis_.getMesh().getMetaElements()) {
    const int type = member->getType();
    const auto* frame = dynamic_cast<const ME_Frame*>(member.get());
    const auto* spring = dynamic_cast<const ME_Spring*>(member.get());
    const bool known = (type == kFrameElement && frame != nullptr) || type == kPenLinkElement ||
                       (type == kSpringElement && spring != nullptr);
    if (!known) {
      // A kind the engine driver does not read: named for the reader, no data line.
      add(comment(41, ("Unknown Element (Type " + intToString(type) + ")").c_str()));
      continue;
    }
    add(comment(41, type == kFrameElement     ? "Frame Element"
                    : type == kPenLinkElement ? "Penalty Link"
                                              : "Spring Element"));
    std::string id;
    field(id, member->getName());
    intField(id, type);
    add(std::move(id));
    if (type == kFrameElement) {
      add(sectionLine(*frame));
      add(nodeLine(*member));
      double web[3] = {0.0, 0.0, 0.0};
      frame->getWebVector(web);
      add(vectorLine({web[0], web[1], web[2]}));
    } else if (type == kPenLinkElement) {
      add(nodeLine(*member));
    } else {
      add(nodeLine(*member));
      add(vectorLine(spring->getAxis1()));
      add(vectorLine(spring->getAxis2()));
      addStiffness(lines_, spring->getStiffness());
    }
  }
}
