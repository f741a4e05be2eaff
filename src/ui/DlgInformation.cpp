/*
 * Assembles the help prose from constant tables and shows text in a modal window. setTopic has
 * helpTopic join one table into a single paragraph, which lands in the same list that addParagraph
 * and setParagraphs fill. OnInitDialog then copies the caption, the heading and the joined list
 * into the window and its controls. Nothing here writes to the controls afterwards, so the setters
 * must be called before the dialog opens.
 */
#include "ui/DlgInformation.h"

#include <array>

namespace {

// The first break ends the line of text, the second leaves one empty line; bodyText puts the same
// string between paragraphs.
constexpr const char* kBlankLine = "\r\n\r\n";
constexpr const char* kTwoBlankLines = "\r\n\r\n\r\n";

// Neither pointer may be null, since joined appends both to a string; a piece without a break
// after it has "" as its ending.
struct Piece {
  const char* text;
  const char* ending;
};

// The help prose, piece by piece, each with its ending.
constexpr Piece kConnections[] = {
    {"Connections may be described using keywords (fix, pin, etc.), or springs. A connection "
     "given by a keyword is modeled as a set of springs: the program makes them very stiff in the "
     "directions the keyword holds and gives them no stiffness in the directions it releases.",
     kBlankLine},
    {"If the user chooses to specify the connection as spring coefficients, two springs are "
     "allowed. The translation spring acts tangent to the alignment at the bent, as an expansion "
     "joint would; its rotation terms are 0.",
     kBlankLine},
    {"The rotation spring allows description of rotation terms oriented in the direction of the "
     "skew. It releases moments along the skew axis; its translation terms are 0.",
     kBlankLine},
    {"If there is no skew, only one spring is necessary, since both springs would then act in the "
     "same directions. Take care not to over-specify a connection: when two springs both carry "
     "translation and rotation terms, their stiffnesses add up and the connection is stiffer than "
     "intended.",
     kBlankLine},
    {"A connection may be jointed or continuous. Jointed connections describe simply supported "
     "bridges; joints are allowed only at interior bents and at supports.",
     ""},
};

// The option numbers are typed into the text, so adding or removing an option means renumbering
// and changing the "three options" of the piece before them.
constexpr Piece kEffectiveDimensions[] = {
    {"Effective dimensions provide a way to account for the rigidity normally found at the "
     "integral bent or abutment connection to the span: the mass of concrete where the span "
     "meets the bent or abutment is far stiffer than the span itself. In HXW this dimension is "
     "called the support width.",
     kBlankLine},
    {"Effective dimensions alter the location at which results are obtained and specification "
     "checks are performed, so the moments and shears reported near a bent or abutment may be "
     "lower than at its centre line. There are three options:",
     kBlankLine},
    {"1)  No effective dimension (a value of 0.0). The span is flexible over its whole length, "
     "and results are obtained at the centre line of the bent.",
     kBlankLine},
    {"2)  A positive effective dimension, modeled as a rigid link. The effective dimension is "
     "modeled as a rigid link without mass. No results are obtained inside it; results and "
     "specification checks are taken at its boundary.",
     kBlankLine},
    {"3)  A positive effective dimension, but not modeled as a rigid link. The span stays "
     "flexible over its whole length, but results and specification checks are taken at the "
     "boundary of the effective dimension. Other section properties may be defined inside it.",
     kBlankLine},
    {"In contrast, a HXW support width has the effect of using the moment at the support width "
     "face only: every other value is taken at the centre line of the bent.",
     kBlankLine},
};

constexpr Piece kLoads[] = {
    {"Users are allowed to enter point or distributed loads on members in the bridge. Such loads "
     "describe, for example, diaphragms, utilities and barriers.",
     kBlankLine},
    {"The loads may be applied to specific load combinations. Loads entered under dead load or "
     "added dead load join those load cases; user loads reach any limit state through the load "
     "factor given for them.",
     kBlankLine},
    {"Dead loads and added dead loads are assumed to act in the direction of gravity, so they need "
     "positive values only. User loads act in the local or global directions given with them; the "
     "global axes are shown by double-clicking the compass of the model view.",
     kBlankLine},
};

// The multiple presence note and the two headings carry their breaks in the text and have an empty
// ending, so joined adds nothing after them.
constexpr Piece kLiveLoadDistribution[] = {
    {"The live load distribution (number of live load lanes) may be program determined or user "
     "specified. Lane layouts given by the user override the values the program computes from the "
     "bridge geometry and the specification's equations.",
     kBlankLine},
    {"It should be noted that the multiple presence factor is not used in any live load "
     "factoring.\r\n\r\n\r\n",
     ""},
    {"Program Calculated:\r\n\r\n", ""},
    {"There are two main divisions of live load distribution:  for superstructure members and for "
     "substructure members. For LRFD superstructure members of box girders, the design equations "
     "for the whole width are used; otherwise one lane is used.",
     kBlankLine},
    {"When applying the LFD specification for superstructure members, the number of lanes is the "
     "overall width divided by 14.0.",
     kBlankLine},
    {"For substructure members, the integer portion of 12 ft wide lanes that fit within the "
     "overall width is used. Special provisions apply to bridges narrower than 24 ft.",
     kTwoBlankLines},
    {"User Specified:\r\n\r\n", ""},
    {"The user can specify a layout of lane information for each vehicle type and, for "
     "superstructure members, for each force effect.",
     kBlankLine},
    {"For superstructure members, there is always a beginning number of lanes. Between the points "
     "described, the number of lanes is interpolated linearly; after the last point it is held.",
     kBlankLine},
    {"For substructure members, there is also a beginning number of lanes. A substructure that is "
     "not described takes the number of lanes of the previous one.",
     kBlankLine},
};

// N is deduced from the table, so a table can grow without a count to keep in step.
template <std::size_t N>
std::string joined(const Piece (&pieces)[N]) {
  std::string text;
  for (const Piece& piece : pieces) text += std::string(piece.text) + piece.ending;
  return text;
}

}  // namespace

HelpTopic helpTopic(int topic) {
  switch (topic) {
    case 0:
      return {"Information About Connections", joined(kConnections)};
    case 1:
      return {"Information About Effective Dimensions", joined(kEffectiveDimensions)};
    case 2:
      return {"Information About Loads", joined(kLoads)};
    case 3:
      return {"Information About Live Load Distribution", joined(kLiveLoadDistribution)};
    default:
      // Both texts are empty: setTopic takes the empty heading as the sign of an unknown number,
      // so each topic above needs a heading.
      return {};
  }
}

DialogTemplate DlgInformation::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Information";
  dialog.width = 342;
  dialog.height = 196;
  // In dialog units, 7 + 328 + 7 fills the width of 342, and the button is centred at 146 + 50 +
  // 146. Downwards the title ends at 19, the body runs from 22 to 170 and the button from 176 to
  // 190, inside the height of 196.
  dialog.controls = {
      controlAt(kTitleId, ControlKind::centredStaticText, "Information Title", 7, 7, 328, 12),
      controlAt(kBodyId, ControlKind::multiLineEdit, "", 7, 22, 328, 148),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 146, 176, 50, 14),
  };
  return dialog;
}

// The template is made before any member of this class exists, which works because dialogTemplate
// is static and reads no member.
DlgInformation::DlgInformation(QWidget* parent) : BaseDlg(dialogTemplate(), parent) {}

DlgInformation::~DlgInformation() = default;

// Replaces the heading but appends the text: two calls show both topics under the heading of the
// second, and a setParagraphs afterwards drops the text while the heading stays.
void DlgInformation::setTopic(int topic) {
  HelpTopic help = helpTopic(topic);
  if (help.heading.empty()) return;
  title_ = std::move(help.heading);
  paragraphs_.push_back(std::move(help.paragraph));
}

std::string DlgInformation::bodyText() const {
  std::string body;
  for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
    // Breaks go between paragraphs only: "A" and "B" give "A\r\n\r\nB", one paragraph stands alone
    // and none gives an empty body. An ending the paragraph brings itself is kept, so the loads
    // topic followed by another paragraph has four breaks between them.
    if (i > 0) body += kBlankLine;
    body += paragraphs_[i];
  }
  return body;
}

bool DlgInformation::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  if (!caption_.empty()) setWindowTitle(QString::fromStdString(caption_));
  if (!title_.empty()) setControlText(kTitleId, title_);
  // Needs no check for empty: the template gives the body no text that would be lost.
  setControlText(kBodyId, bodyText());
  return true;
}
