// The structure pass of the card-image import: member cards with their box-girder and section
// cards become spans, hinges, end supports, bents, columns and column types.
#include <algorithm>
#include <memory>

#include "core/TextUtils.h"
#include "exchange/HXWcardFields.h"
#include "exchange/HXWcreator.h"
#include "exchange/HXWcreatorSupport.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgeSupport.h"
#include "model/Column.h"
#include "model/ColumnType.h"
#include "model/ConnectionHorz.h"
#include "model/ConnectionVert.h"
#include "model/Span.h"
#include "model/SpanHinge.h"
#include "sections/ArbitraryShape.h"
#include "sections/BaseMaterial.h"
#include "units/UnitConverter.h"

namespace {

std::string feet(double value) {
  return realToString(value) + " ft";
}

// Moduli are held in lb/ft2, and 1 ksi is 144000 lb/ft2, so 518400000 prints as "3600 ksi".
std::string modulusText(double modulus) {
  return realToString(modulus / 144000.0) + " ksi";
}

// Where a change at d goes in a profile of segment pairs: the segment that holds d (the last one
// when several do) ends at index k-1; a change at the profile's end gives k = n. 0: no segment
// holds d.
int insertionIndex(const std::vector<double>& distances, double d) {
  const int n = static_cast<int>(distances.size());
  int k = 0;
  // Distances come in pairs, each inner change standing twice, so a pair of equal neighbours can't
  // satisfy the half-open test and k comes out even. In {0, 40, 40, 100}, d = 40 fails at i = 0
  // and i = 1 and is held at i = 2, giving k = 4.
  for (int i = 0; i + 1 < n; ++i)
    if (distances[static_cast<std::size_t>(i)] <= d && d < distances[static_cast<std::size_t>(i + 1)])
      k = i + 2;
  // The half-open test never takes the last distance itself. Callers clamp d to the member length
  // with std::min, which hands back the same double, so this exact comparison is dependable.
  if (n > 0 && d == distances.back()) k = n;
  return k;
}

// Cuts the segment that ends at index k-1: the old object keeps the part before d, the new one
// takes the part from d to the segment's old end. With {0, 100} and {A, A}, d = 40 and k = 2 give
// {0, 40, 40, 100} and {A, A, B, B}. Both lists grow by two, so they stay the same length; k must
// be at least 1.
template <class T>
void splitSegment(std::vector<double>& distances, std::vector<T*>& objects, int k, double d, T* object) {
  distances.insert(distances.begin() + (k - 1), 2, d);
  objects.insert(objects.begin() + k, 2, object);
}

}  // namespace

// What one member card and its section cards add up to before anything enters the model. It lives
// for the handling of that one card and owns none of the shapes or materials it points to. Each
// distance list runs parallel to its object list, two entries per segment.
struct HXWcreator::Member {
  // "Span" or "Bent"; stays empty for a kind letter that is not recognised, and then nothing is
  // made.
  std::string kind;
  int number = 0;
  double length = 0.0;
  double hinge = 0.0;
  std::string beginCode;
  std::string endCode;
  BaseMaterial* material = nullptr;
  std::vector<double> sectionDistances;
  std::vector<BaseShape*> sections;
  std::vector<double> materialDistances;
  std::vector<BaseMaterial*> materials;

  // Shapes are compared by name, so a card that repeats the section already in force at d adds no
  // break. The profile must have been started before; on an empty one the index is 0 and nothing
  // happens.
  void insertSection(double d, BaseShape* shape) {
    const int k = insertionIndex(sectionDistances, d);
    if (k > 0 && sections[static_cast<std::size_t>(k - 1)]->getName() != shape->getName())
      splitSegment(sectionDistances, sections, k, d, shape);
  }
  // Only the modulus decides whether there is a change; a material of the same modulus but another
  // unit weight does not split the profile.
  void insertMaterial(double d, double modulus, BaseMaterial* found) {
    const int k = insertionIndex(materialDistances, d);
    if (k > 0 && materials[static_cast<std::size_t>(k - 1)]->getElasticModulus() != modulus)
      splitSegment(materialDistances, materials, k, d, found);
  }
};

// Works in two passes, because a member needs all its section cards at hand, wherever they stand
// in the file. The second pass builds a Member from each member card, applies its section cards in
// file order and hands it to makeSpan or makeBent. Spans must be read before the bents between
// them, since makeBent looks them up in spans_.
void HXWcreator::readStructureCards(const Lines& lines, Messages& messages) {
  BridgeModelInput& input = *model().getModelInput();
  // Span ends that no support or bent takes stay fixed.
  ConnectionHorz fixed;
  fixed.setConnectionType(ConnectionHorz::FIX);
  input.getTheDefaultSupport()->setConnectionBack(fixed);
  input.getTheDefaultSupport()->setConnectionAhed(fixed);

  // One look at the file finds and splits every member's section cards, in file order.
  memberSectionCards_.clear();
  Fields fields(hxw::kFieldCount);
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    const std::string code = getCardCode(line);
    if (code != "200" && code != "201") continue;
    if (code == "200")
      splitBoxGirderCard(line, fields);
    else
      splitSectionCard(line, fields);
    // The fields are copied into the entry, which lets the one buffer be reused for the next card
    // and again for the member cards below.
    memberSectionCards_[cardInteger(fields[0])].push_back({i, code, fields});
  }

  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    if (getCardCode(line) != "100") continue;
    hxw::guardCard(i, "100", messages, [&] {
      splitMemberCard(line, fields);
      Member member;
      // A reference into the shared buffer. It stays valid for the message further down because
      // the section cards bring their own copies of their fields.
      const std::string& kind = fields[5];
      if (kind == "H" || kind == "h" || kind == "G" || kind == "g")
        member.kind = "Span";
      else if (kind == " " || kind == "v" || kind == "V")
        member.kind = "Bent";
      member.number = cardInteger(fields[0]);
      member.length = hxw::fieldValue(fields[6]);
      member.hinge = hxw::fieldValue(fields[7]);
      member.beginCode = fields[3];
      member.endCode = fields[4];
      double e = hxw::fieldValue(fields[8]);
      double w = hxw::fieldValue(fields[10]);
      // A zero, which is also what a field without a number reads as, stands for the default
      // concrete. The lookup below needs both values.
      if (e == 0.0) e = hxw::kDefaultModulus;
      if (w == 0.0) w = hxw::kDefaultUnitWeight;
      member.material = findMatchingMaterial(e, w);
      if (member.material == nullptr) {
        messages.push_back(hxw::cardMessage(
            i, "100", "no material of " + modulusText(e) + " and " + realToString(w) + " lb/ft3 was made",
            "the member is skipped"));
        return;
      }
      // The member's own material covers the whole length first; section cards then cut changes
      // into it.
      member.materialDistances = {0.0, member.length};
      member.materials = {member.material, member.material};

      const auto found = memberSectionCards_.find(member.number);
      if (found != memberSectionCards_.end()) {
        for (const SectionCard& sectionCard : found->second) {
          // A guard of its own for each section card: if one throws, the member still goes on with
          // the others.
          hxw::guardCard(sectionCard.line, sectionCard.code, messages, [&] {
            if (sectionCard.code == "200")
              applyBoxCard(member, sectionCard.fields, sectionCard.line, messages);
            else
              applySectionCard(member, sectionCard.fields, sectionCard.line, messages);
          });
        }
      }
      if (member.kind == "Span" && member.sections.empty()) {
        BaseShape* dummy = dummySection();
        member.sectionDistances = {0.0, member.length};
        member.sections = {dummy, dummy};
      }
      if (member.kind.empty())
        messages.push_back(hxw::cardMessage(
            i, "100", "the member kind \"" + kind + "\" in column 17 is neither a span nor a bent",
            "the card makes nothing"));
      else if (member.kind == "Span")
        makeSpan(member, i, messages);
      else if (member.kind == "Bent" && !member.sections.empty())
        makeBent(member, i, messages);
    });
  }
}

// Puts the card's shape, found by its key among the shapes made earlier, and its modulus, if it
// has one, into the member's profiles from distance d on. A missing shape is replaced by the dummy
// section, so the change of section still shows in the member.
void HXWcreator::applyBoxCard(Member& member, const Fields& fields, int lineIndex, Messages& messages) {
  double d = hxw::fieldValue(fields[1]);
  const double e = hxw::fieldValue(fields[23]);
  if (d < 0.0) {
    messages.push_back(hxw::cardMessage(lineIndex, "200", "the distance " + feet(d) + " is negative",
                                        "the card is skipped"));
    return;
  }
  BaseShape* shape = nullptr;
  const auto known = shapesByKey_.find(boxShapeKey(fields));
  if (known != shapesByKey_.end()) shape = known->second;
  if (shape == nullptr) {
    shape = dummySection();
    messages.push_back(hxw::cardMessage(lineIndex, "200", "the section it names was not made",
                                        "the member takes \"Dummy Section\" there"));
  }
  // The first card's shape fills the whole member whatever its distance. On a 100 ft member, cards
  // at 20 and 60 ft give the first shape from 0 to 60 and the second from 60 to 100.
  if (member.sections.empty()) {
    member.sectionDistances = {0.0, member.length};
    member.sections = {shape, shape};
  } else {
    d = std::min(d, member.length);
    // A distance at or past the end, clamped to the length, would leave the new shape no length to
    // cover, so the sections stay as they are.
    if (d != member.length) member.insertSection(d, shape);
  }
  d = std::min(d, member.length);
  if (e >= hxw::kLeastModulus) {
    // The search uses the default unit weight, not the member's own.
    BaseMaterial* material = findMatchingMaterial(e, hxw::kDefaultUnitWeight);
    if (material == nullptr) {
      material = member.material;
      messages.push_back(
          hxw::cardMessage(lineIndex, "200", "no material of " + modulusText(e) + " was made",
                           "the member's own material \"" + material->getName() + "\" is used"));
      // Passing the own material's modulus means no break where that material is already in force,
      // but a return to it where an earlier card had changed the modulus.
      member.insertMaterial(d, material->getElasticModulus(), material);
    } else {
      member.insertMaterial(d, e, material);
    }
  }
}

// The counterpart of applyBoxCard for the other section card, with its own key and field
// positions. A "+" in field 3 leaves the member untouched.
void HXWcreator::applySectionCard(Member& member, const Fields& fields, int lineIndex, Messages& messages) {
  if (fields[3] == "+") return;
  double d = hxw::fieldValue(fields[1]);
  const double e = hxw::fieldValue(fields[11]);
  if (d < 0.0) {
    messages.push_back(hxw::cardMessage(lineIndex, "201", "the distance " + feet(d) + " is negative",
                                        "the card is skipped"));
    return;
  }
  BaseShape* shape = nullptr;
  const auto known = shapesByKey_.find(sectionShapeKey(fields));
  if (known != shapesByKey_.end()) shape = known->second;
  if (shape == nullptr) {
    shape = dummySection();
    messages.push_back(hxw::cardMessage(lineIndex, "201", "the section it names was not made",
                                        "the member takes \"Dummy Section\" there"));
  }
  d = std::min(d, member.length);
  if (member.sections.empty()) {
    member.sectionDistances = {0.0, member.length};
    member.sections = {shape, shape};
  } else {
    // Here a change at the member's end does go in: on {0, 100}, d = 100 gives {0, 100, 100, 100},
    // a last segment of no length.
    member.insertSection(d, shape);
  }
  // The modulus counts only when field 2 reads as 0; otherwise the card changes just the section.
  if (e >= hxw::kLeastModulus && cardInteger(fields[2]) == 0) {
    BaseMaterial* material = findMatchingMaterial(e, hxw::kDefaultUnitWeight);
    if (material == nullptr) {
      material = member.material;
      messages.push_back(
          hxw::cardMessage(lineIndex, "201", "no material of " + modulusText(e) + " was made",
                           "the member's own material \"" + material->getName() + "\" is used"));
      member.insertMaterial(d, material->getElasticModulus(), material);
    } else {
      member.insertMaterial(d, e, material);
    }
  }
}

// Made on first need and then shared by all members that lack a section. The model input owns it;
// dummySection_ and shapesMade_ hold plain pointers.
BaseShape* HXWcreator::dummySection() {
  if (dummySection_ != nullptr) return dummySection_;
  auto shape = std::make_unique<ArbitraryShape>();
  SectionProperties p;
  p.Area = p.Ixx = p.Iyy = p.Torsion = 10.0;
  shape->setSectionProperties(p);
  shape->setNumberOfWiggles(4);
  shape->setWiggleSize(0.05);
  shape->compute();
  shape->setName("Dummy Section");
  BaseShape* raw = shape.get();
  // The position is the number of shapes made so far, so shapesMade_ must grow right after the
  // insertion to keep the next position right.
  model().getModelInput()->insertSectionShape(std::move(shape), static_cast<int>(shapesMade_.size()));
  shapesMade_.push_back(raw);
  shapeNamesMade_.add("Dummy Section");
  dummySection_ = raw;
  return raw;
}

// Builds the span completely, inserts it after the spans read so far and joins it to the previous
// one. Supports follow last, as they connect to a span that is already in the model.
void HXWcreator::makeSpan(Member& member, int lineIndex, Messages& messages) {
  BridgeModelInput& input = *model().getModelInput();
  BridgeConnectivity& connectivity = *model().getConnectivity();
  const std::string number = intToString(member.number);
  auto span = std::make_unique<Span>();
  span->setLength(member.length);
  span->setName("Span " + number);
  if (member.hinge != 0.0) {
    // Both ends are excluded: on a 100 ft span a hinge at 100 ft is reported and left out, while
    // the span itself is still made.
    if (member.hinge > 0.0 && member.hinge < member.length) {
      SpanHinge hinge;
      hinge.setName("Hinge " + number);
      hinge.setDistanceInSpan(member.hinge);
      span->setNumHinges(1);
      span->setHinge(1, hinge);
    } else {
      messages.push_back(hxw::cardMessage(
          lineIndex, "100", "the hinge distance " + feet(member.hinge) + " lies outside the span",
          "no hinge is made"));
    }
  }
  span->setSectionShapes(member.sections, member.sectionDistances);
  span->setMaterials(member.materials, member.materialDistances);
  const int p = static_cast<int>(spans_.size());
  Span* back = p > 0 ? spans_.back() : nullptr;
  // The plain pointer is taken before the move, since the model input owns the span from then on.
  Span* raw = span.get();
  input.insertSpan(std::move(span), p);
  connectivity.connectSpan(raw, back, nullptr);
  spans_.push_back(raw);

  // Codes other than R and P return early, which leaves the default support, set to fixed in
  // readStructureCards, at that end.
  auto addSupport = [&](const std::string& code, bool atBegin) {
    int type = -1;
    if (code == "R" || code == "r") type = ConnectionHorz::ROLLER;
    if (code == "P" || code == "p") type = ConnectionHorz::PIN;
    if (type < 0) return;
    auto support = std::make_unique<BridgeSupport>();
    support->setJointed(false);
    ConnectionHorz connection;
    connection.setConnectionType(type);
    support->setConnectionBack(connection);
    support->setName(atBegin ? "Support 1" : "Support 2");
    BridgeSupport* placed = support.get();
    input.insertBridgeSupport(std::move(support), -1);
    if (atBegin)
      connectivity.connectSubstructure(placed, nullptr, raw);
    else
      connectivity.connectSubstructure(placed, raw, nullptr);
  };
  // A bridge of one span reads both its ends.
  if (p == 0) addSupport(member.beginCode, true);
  // p was taken before this span joined spans_, so it counts from 0: with spanCardCount_ of 3, the
  // span with p = 2 gets the end support.
  if (p == spanCardCount_ - 1) addSupport(member.endCode, false);
}

// Makes a bent with one column and its column type, and puts it between two neighbouring spans.
// All checks come before the first object is built, so a refused card leaves the model unchanged.
void HXWcreator::makeBent(Member& member, int lineIndex, Messages& messages) {
  BridgeModelInput& input = *model().getModelInput();
  BridgeConnectivity& connectivity = *model().getConnectivity();
  const int spansRead = static_cast<int>(spans_.size());
  // Bent members are numbered on from the spans. With 3 spans read, member 4 is bent 1, between
  // spans_[0] and spans_[1], and member 5 is bent 2; member 6 would be bent 3 with no span ahead
  // and is refused. The wider type keeps the subtraction from overflowing.
  const long long k = static_cast<long long>(member.number) - spansRead;
  if (k < 1 || k >= spansRead) {
    messages.push_back(hxw::cardMessage(lineIndex, "100",
                                        "bent " + intToString(k) + " of member " +
                                            intToString(member.number) +
                                            " does not stand between two spans read before it",
                                        "no bent, column or column type is made"));
    return;
  }
  Span* back = spans_[static_cast<std::size_t>(k - 1)];
  Span* ahead = spans_[static_cast<std::size_t>(k)];
  const Substructure* place = connectivity.getSubAhedOfSpan(back);
  // Until a bent is placed, the default support stands between two spans. Anything else there
  // means that an earlier card took the place, for example a second card with the same member
  // number.
  if (place == nullptr || !input.isDefaultSupport(place)) {
    messages.push_back(hxw::cardMessage(lineIndex, "100",
                                        "the place of bent " + intToString(k) + " is taken already",
                                        "no bent, column or column type is made"));
    return;
  }
  const std::string number = intToString(k);
  auto type = std::make_unique<ColumnType>();
  type->setSections(member.sections, member.sectionDistances);
  type->setMaterials(member.materials, member.materialDistances);
  type->setName("Column Type z" + number);
  auto bent = std::make_unique<Bent>();
  bent->setName("Bent " + number);
  auto column = std::make_unique<Column>();
  column->setName("Column 1");
  // Column, bent and type refer to each other by plain pointers. Moving the owners into the model
  // later does not move the objects, so these links hold.
  column->setBent(bent.get());
  column->setBentDistance(0.0);
  column->setColumnType(type.get());
  // For a bent only the end code is read, and it sets the column's bottom; any code but P keeps
  // the connection a new Column has.
  if (member.endCode == "P" || member.endCode == "p") {
    ConnectionVert pinned;
    pinned.setConnectionType(ConnectionVert::PIN);
    column->setConnectionBottom(pinned);
  }
  bent->addColumn(column.get());
  Bent* placed = bent.get();
  // Insertion waits until all three objects are linked, as guardCard asks, so that a setter that
  // throws leaves no half-made bent in the model.
  input.insertColumnType(std::move(type), -1);
  input.insertColumn(std::move(column), -1);
  input.insertBent(std::move(bent), bentsMade_++);
  connectivity.connectSubstructure(placed, back, ahead);
  // Reported for every bent made. The length still scales the column type's section and material
  // distances, but no elevation is set from it.
  messages.push_back(hxw::cardMessage(
      lineIndex, "100", "the column length " + feet(member.length) + " of Bent " + number + " is not applied",
      "its column keeps the default elevations; please check them"));
}
