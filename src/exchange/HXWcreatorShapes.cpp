// The section-shape pass of the card-image import: box-girder and section cards.
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/TextUtils.h"
#include "exchange/HXWcardFields.h"
#include "exchange/HXWcreator.h"
#include "exchange/HXWcreatorSupport.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/FieldRules.h"
#include "sections/ArbitraryShape.h"
#include "sections/GirderShape.h"
#include "sections/SolidShapes.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// Takes the properties as given and does not compute; the caller does that once the shape is
// complete.
std::unique_ptr<ArbitraryShape> arbitrary(const SectionProperties& properties) {
  auto shape = std::make_unique<ArbitraryShape>();
  shape->setSectionProperties(properties);
  shape->setNumberOfWiggles(4);
  shape->setWiggleSize(0.05);
  return shape;
}

// The section that stands in for a part code the import does not read.
SectionProperties dummyProperties() {
  // Also used for a section card with a negative area and for a circle card whose two sizes
  // differ.
  SectionProperties p;
  p.Area = p.Ixx = p.Iyy = p.Torsion = 10.0;
  p.CG2left = p.CG2right = p.CG2top = p.CG2bottom = 1.0;
  return p;
}

// The kind text of a section card's part code, as a card that refers to the section reads it.
std::string sectionKind(int partCode) {
  if (partCode >= 1 && partCode <= 4) return "Rectangle ";
  // Goes by the part code alone. A card of code 21 with unequal sizes is built and named as an
  // arbitrary section but keeps "Circle " in its key, and a card that refers to it by place with
  // the same code arrives at the same key.
  if (partCode == 21) return "Circle ";
  return "Arbitrary ";
}

std::string locationText(const std::vector<std::string>& fields) {
  return intToString(cardInteger(fields[0])) + realToString(cardReal(fields[1]));
}

// The member and the distance stay apart in a key.
std::string locationKey(const std::vector<std::string>& fields) {
  return intToString(cardInteger(fields[0])) + "@" + realToString(cardReal(fields[1]));
}

// Whether every value the box derives from its sizes, and keeps in a document, is a number.
bool hasFiniteLayout(const GirderShape& box) {
  // Turns down infinities as well as NaN. A box without interior webs has empty lists, which pass
  // the two list tests.
  const auto finite = [](double value) { return std::isfinite(value); };
  const SectionProperties p = box.getSectionProperties(false);
  const std::vector<double> thicks = box.getInteriorWebThicks();
  const std::vector<double> dists = box.getInteriorWebDists();
  return finite(box.getInteriorWebDistEqual()) && std::all_of(thicks.begin(), thicks.end(), finite) &&
         std::all_of(dists.begin(), dists.end(), finite) && finite(p.Area) && finite(p.Ixx) &&
         finite(p.Iyy) && finite(p.Torsion) && finite(p.CG2left) && finite(p.CG2right) && finite(p.CG2top) &&
         finite(p.CG2bottom);
}

}  // namespace

std::string HXWcreator::boxShapeKey(const Fields& fields) {
  // Field 24 is the store number a card defines, field 2 the one it refers to. A defining card
  // with 7 in field 24 and a referring card with 7 in field 2 both give "box store 7"; with
  // neither, the member and distance make the key.
  int store = cardInteger(fields[24]);
  if (store == 0) store = cardInteger(fields[2]);
  return store != 0 ? "box store " + intToString(store) : "box " + locationKey(fields);
}

std::string HXWcreator::sectionShapeKey(const Fields& fields) {
  // As for boxes, with the defined store number in field 13. The word "section" in front keeps
  // section store 7 apart from box store 7 in the shared map, and the kind keeps a rectangle and a
  // circle at one place apart.
  int store = cardInteger(fields[13]);
  if (store == 0) store = cardInteger(fields[2]);
  return store != 0 ? "section store " + intToString(store)
                    : "section " + sectionKind(cardInteger(fields[4])) + locationKey(fields);
}

// Makes a shape for each card that defines one, whether by store number or by place, and enters it
// under the key that referring cards arrive at. A card that only refers to a store makes nothing
// here.
void HXWcreator::readSectionCards(const Lines& lines, Messages& messages) {
  Fields fields(hxw::kFieldCount);
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    const std::string code = getCardCode(line);
    if (code == "200") {
      hxw::guardCard(i, code, messages, [&] {
        splitBoxGirderCard(line, fields);
        if (cardInteger(fields[2]) != 0) return;
        auto value = [&](int field) { return hxw::fieldValue(fields[static_cast<std::size_t>(field)]); };
        auto box = std::make_unique<BoxGirderShape>();
        // A fraction is cut off: 2.9 gives 2 webs, and -0.5 gives 0 without a message.
        int webs = static_cast<int>(std::trunc(cardReal(fields[9])));
        if (webs < 0) {
          messages.push_back(
              hxw::cardMessage(i, code, "the number of interior webs " + intToString(webs) + " is negative",
                               "the box has no interior webs"));
          webs = 0;
        }
        const double webThick = value(10);
        const double width = value(5);
        const double depth = value(6);
        // A box of no width or depth has no cells to space its webs in (their spacing would be
        // 0/0), and a document holding one could not be opened again.
        if (!(width > 0.0) || !(depth > 0.0)) {
          messages.push_back(
              hxw::cardMessage(i, code,
                               "the box has no width or depth (width " +
                                   unitConverter.formatValue(width, unit_key::kMajorLength) + ", depth " +
                                   unitConverter.formatValue(depth, unit_key::kMajorLength) + ")",
                               "the card is skipped"));
          return;
        }
        box->setWidth(width);
        box->setDepth(depth);
        box->setSlabThick(0, value(7));
        box->setSlabThick(1, value(8));
        box->setNumberOfInteriorWebs(webs);
        // The list must have one thickness for each interior web; with no webs it is empty.
        box->setInteriorWebThicks(std::vector<double>(static_cast<std::size_t>(webs), webThick));
        // The equal layout refills the list from the equal thickness when it computes.
        if (webs > 0) box->setInteriorWebThickEqual(webThick);
        box->setExteriorWebThick(0, value(12));
        box->setExteriorWebThick(1, value(15));
        box->setSlantDimension(0, value(13));
        box->setSlantDimension(1, value(16));
        // The setter takes the width, the inside thickness and then the outside one, while the
        // card gives outside before inside. That is why field 19 comes before 18 here, and 22
        // before 21 on the other side.
        box->setOverhang(0, value(17), value(19), value(18));
        box->setOverhang(1, value(20), value(22), value(21));
        // Must follow all the sizes and precede the check below, which reads the webs and
        // properties derived from them.
        box->compute();
        if (!hasFiniteLayout(*box)) {
          messages.push_back(hxw::cardMessage(
              i, code,
              "the sizes of the box give no section (its webs or cells do not fit its depth and width)",
              "the card is skipped"));
          return;
        }
        const int store = cardInteger(fields[24]);
        const std::string name =
            store != 0 ? "Box(Store) " + intToString(store) : "Box(MemLoc) " + locationText(fields);
        // This name is for the check that follows and is not entered in the list. addShape gets
        // the bare name and works out the same free one again.
        box->setName(shapeNamesMade_.contains(name) ? shapeNamesMade_.makeUnique(name) : name);
        // A refusal by the rule is reported but does not stop the shape, unlike the two checks
        // above.
        if (const field_rules::FieldRefusal refusal = field_rules::shapeRule(*box); !refusal.empty())
          messages.push_back(hxw::ruleMessage(i, code, refusal, boxGirderCardLayout(), boxGirderCardNumbers(),
                                              {{"Width", 5},
                                               {"Depth", 6},
                                               {"TopSlabThick", 7},
                                               {"BottomSlabThick", 8},
                                               {"InteriorWebThicks", 10},
                                               {"InteriorWebThickEqual", 10},
                                               {"LeftExteriorWebThick", 12},
                                               {"LeftSlantDimension", 13},
                                               {"RightExteriorWebThick", 15},
                                               {"RightSlantDimension", 16},
                                               {"LeftOverhangWidth", 17},
                                               {"LeftOverhangOutsideThick", 18},
                                               {"LeftOverhangInsideThick", 19},
                                               {"RightOverhangWidth", 20},
                                               {"RightOverhangOutsideThick", 21},
                                               {"RightOverhangInsideThick", 22}},
                                              "section"));
        addShape(box.release(), name, boxShapeKey(fields), i, code, messages);
      });
    } else if (code == "201") {
      hxw::guardCard(i, code, messages, [&] {
        splitSectionCard(line, fields);
        // A card that refers to a store, or that has "+" in field 3, defines no shape.
        if (cardInteger(fields[2]) != 0 || fields[3] == "+") return;
        auto value = [&](int field) { return hxw::fieldValue(fields[static_cast<std::size_t>(field)]); };
        const int part = cardInteger(fields[4]);
        std::unique_ptr<BaseShape> shape;
        std::string kind = "Arbitrary ";
        if (part == 26) {
          const double area = value(9);
          // Tested first because the square root below needs an area of zero or more.
          if (area < 0.0) {
            messages.push_back(
                hxw::cardMessage(i, code, "the area is negative", "the section takes dummy properties"));
            shape = arbitrary(dummyProperties());
          } else {
            SectionProperties p;
            p.Area = area;
            p.Ixx = p.Iyy = value(10);
            // The card's own figures cover the area and one inertia used for both axes; the
            // torsion value is fixed here.
            p.Torsion = 10.0;
            // The edges lie as in a square of the same area: an area of 16 has a side of 4, so
            // each edge is 2 from the centre.
            p.CG2left = p.CG2right = p.CG2top = p.CG2bottom = hxw::keptValue(std::sqrt(area) / 2.0);
            shape = arbitrary(p);
          }
        } else if (part >= 1 && part <= 4) {
          auto rectangle = std::make_unique<RectangleShape>();
          rectangle->setDepth(value(5));
          rectangle->setWidth(value(6));
          shape = std::move(rectangle);
          kind = "Rectangle ";
        } else if (part == 21 && value(5) == value(6)) {
          auto circle = std::make_unique<CircleShape>();
          // Field 5 is taken as the radius, so 3 gives a diameter of 6. The branch needs field 6
          // to be exactly equal; otherwise the card falls through to the dummy section.
          circle->setDiameter(hxw::keptValue(2.0 * value(5)));
          shape = std::move(circle);
          kind = "Circle ";
        } else {
          // No message is given here, and the kind stays "Arbitrary ", which shows in the name of
          // a section known by its place.
          shape = arbitrary(dummyProperties());
        }
        // Needed before the rule check and before the shape is handed over, since the branches
        // above only set the inputs.
        shape->compute();
        const int store = cardInteger(fields[13]);
        const std::string name =
            store != 0 ? "(Store)" + intToString(store) : kind + "(Loc)" + locationText(fields);
        shape->setName(shapeNamesMade_.contains(name) ? shapeNamesMade_.makeUnique(name) : name);
        if (const field_rules::FieldRefusal refusal = field_rules::shapeRule(*shape); !refusal.empty())
          messages.push_back(hxw::ruleMessage(
              i, code, refusal, sectionCardLayout(), sectionCardNumbers(),
              {{"Depth", 5}, {"Width", 6}, {"Diameter", 5}, {"Area", 9}, {"Ixx", 10}, {"Iyy", 10}},
              "section"));
        addShape(shape.release(), name, sectionShapeKey(fields), i, code, messages);
      });
    }
  }
}

// Takes ownership of the shape and passes it to the model. A shape whose key is already known
// still goes into the model under a name of its own, but cards that refer to that key keep getting
// the first one.
void HXWcreator::addShape(BaseShape* shape, std::string name, const std::string& key, int lineIndex,
                          const std::string& code, Messages& messages) {
  std::unique_ptr<BaseShape> owned(shape);
  if (shapeNamesMade_.contains(name)) name = shapeNamesMade_.makeUnique(name);
  owned->setName(name);
  // Looked up before the map is changed, or each new shape would seem to repeat itself.
  const bool repeated = shapesByKey_.count(key) != 0;
  model().getModelInput()->insertSectionShape(std::move(owned), static_cast<int>(shapesMade_.size()));
  shapesMade_.push_back(shape);
  shapeNamesMade_.add(name);
  if (!repeated) {
    shapesByKey_[key] = shape;
  } else {
    const std::string what = key.find("store") != std::string::npos
                                 ? "store number " + key.substr(key.rfind(' ') + 1) + " is defined again"
                                 : "this section is defined again at the same place";
    messages.push_back(hxw::cardMessage(lineIndex, code, what,
                                        "the first definition stays in use, this one is \"" + name + "\""));
  }
}
