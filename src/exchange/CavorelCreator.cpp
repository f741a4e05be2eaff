/*
 * Writes the text input of the Cavorel program for one bent: settings, materials, sections,
 * columns, the cap, and the dead and live load cases. The caller runs setup and then write, which
 * clears the results of an earlier run, collects the live loads and appends block after block to
 * lines_. Earlier blocks leave behind what later ones need, namely the material list, the cap
 * length, the position of the cap's concrete and the cap weight, so their order is fixed.
 * Reactions are turned by the bent's skew and scaled to kips and feet on the way out;
 * writeCavorelFile encodes and saves the result.
 */
#include "exchange/CavorelCreator.h"

#include <algorithm>
#include <cmath>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/PersistentTextEncoding.h"
#include "core/ResultRouter.h"
#include "core/TextUtils.h"
#include "loadanalysis/ColumnEnd.h"
#include "loadanalysis/UnfactoredReac.h"
#include "loads/LoadCase.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Column.h"
#include "model/ConnectionVert.h"
#include "model/GeneralDataMisc.h"
#include "model/Span.h"
#include "model/TransportReac.h"
#include "sections/ArbitraryShape.h"
#include "sections/BaseMaterial.h"
#include "sections/BaseShape.h"
#include "sections/ConcreteMaterial.h"
#include "sections/GirderShape.h"
#include "sections/PrestressMaterial.h"
#include "sections/SolidShapes.h"
#include "sections/SteelMaterial.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "units/UnitConverter.h"

namespace {

using bent_export::modelInput;
using bent_export::refuse;
using bent_export::stageReached;

// True for any girder, not just a box. The sections and cap stations follow this test, whereas the
// load rows and girder locations ask for a BoxGirderShape, so the two tests are not
// interchangeable.
bool isGirder(const BaseShape& shape) {
  return dynamic_cast<const GirderShape*>(&shape) != nullptr;
}

// Whether every character of the UTF-8 text has a Windows-1252 byte.
bool fitsWindows1252(const std::string& text) {
  bool replaced = false;
  bent_export::toWindows1252(text, replaced);
  return !replaced;
}

}  // namespace

// Each factor is the size of one internal unit in the file's unit, so a value is converted by
// multiplying. With internal lengths in inches, for instance, lengthFactor_ would be 1/12. Stress
// and unit-weight factors are derived from these in writeMaterials.
CavorelCreator::CavorelCreator() {
  lengthFactor_ = unitConverter.fromInternalSymbol(1.0, "ft");
  forceFactor_ = unitConverter.fromInternalSymbol(1.0, "kip");
  momentFactor_ = forceFactor_ * lengthFactor_;
}

// Defined here, where SteelMaterial is a complete type, because extraRebar_ has to be able to
// delete one.
CavorelCreator::~CavorelCreator() = default;

void CavorelCreator::setup(Bent* bent, BaseShape* capShape, double capWidth, bool removeCapWeight,
                           double skewAngle) {
  (void)skewAngle;
  // The checks come before any member is set, so a refused setup leaves the previous one in place.
  // The bent and the shape are kept as plain pointers and must stay alive until write has
  // finished.
  bent_export::checkSetup("Cavorel", bent, capShape, capWidth);
  bent_ = bent;
  capShape_ = capShape;
  capWidth_ = capWidth;
  removeCapWeight_ = removeCapWeight;
  // The angle is read from the bent itself and is the one used for both the SKEWANG line and the
  // rotation of the reactions.
  skewAngle_ = bent->getSkewAngle();
  girderCount_ = bent_export::capGirderCount(*capShape);
}

std::string CavorelCreator::formatNumber(double v) {
  if (v == 0.0) v = 0.0;  // no "-" for a negative zero
  return formatReal(v, std::fabs(v) >= 0.001 ? 4 : 7);
}

std::string CavorelCreator::formatInteger(int n) {
  return intToString(n);
}

// Commas separate the fields of a line, so none may remain inside a name. Line breaks become
// blanks first and then underscores with the other blanks: "Deck, 4 ksi" gives "Deck__4_ksi".
std::string CavorelCreator::toIdentifier(const std::string& name) {
  std::string identifier = bent_export::singleLine(name);
  std::replace_if(identifier.begin(), identifier.end(), [](char c) { return c == ' ' || c == ','; }, '_');
  return identifier;
}

// Names from the model go through here rather than straight to toIdentifier, so that the ones that
// do not fit the file's encoding are remembered, once each and as the user typed them. The
// returned text is still UTF-8; the question marks appear when saveBentFile encodes the lines.
std::string CavorelCreator::nameField(const std::string& name) {
  if (!fitsWindows1252(name) &&
      std::find(unwritableNames_.begin(), unwritableNames_.end(), name) == unwritableNames_.end())
    unwritableNames_.push_back(name);
  return toIdentifier(name);
}

std::string CavorelCreator::join(const std::vector<std::string>& fields) const {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += fieldSeparator_;
    line += fields[i];
  }
  return line;
}

// Everything a run accumulates is reset first, so one creator can write several times. The
// caller's list is assigned at the very end: a refusal in any block throws and leaves it as it
// was.
void CavorelCreator::write(std::vector<std::string>& out) {
  if (bent_ == nullptr || capShape_ == nullptr) refuse("The Cavorel file was not set up");
  lines_.clear();
  unwritableNames_.clear();
  capLength_ = 0.0;
  capWeight_ = 0.0;
  concreteIndex_ = -1;
  deckConcrete_ = nullptr;
  reportedMissing_.clear();
  collectLiveLoadData();
  // With the supports' physical skew in the model a skewed bent's reactions are already in its own
  // axes, and the file turns them by the bent's skew once more, as the Quorvin file does.
  if (const GeneralDataMisc* misc = modelInput().getGeneralDataMisc();
      misc != nullptr && misc->getSpecStraight() != 0)
    reportMessage("Skew effects are included .\r\nExport to Cavorel may create unexpected results.", true);
  addLine("// Cavorel Input File Created by Orvale v1.6.6 ");
  addLine("CAVOREL, 1.0.0");
  writeBlocks();
  out = lines_;
}

void CavorelCreator::collectLiveLoadData() {
  // materials_ may point to the steel that extraRebar_ owns, so the two are emptied together,
  // before writeMaterials fills them again.
  extraRebar_.reset();
  materials_.clear();
  shapes_.clear();
  live_ =
      bent_export::collectLiveLoadData(documentContext().loadManager(), documentContext().specification());
}

// The order carries data. writeMaterials fills materials_, from which findDeckConcrete takes
// concreteIndex_; writeSections sets capLength_, which the columns, the cap and the load rows use;
// computeCapWeight needs both and must come before writeLoadCases, which adds the weight to the
// dead load.
void CavorelCreator::writeBlocks() {
  addLine(separatorLine_);
  writeSettings();
  writeMaterials();
  writeSections();
  writeColumns();
  findDeckConcrete();
  computeCapWeight();
  writeBentCap();
  writeLoadCases();
  writeLiveLoadCases();
}

void CavorelCreator::writeSettings() {
  for (const char* line :
       {"SETTINGS", "// # of interior Bent Cap Segments", "// # of exterior Bent Cap Segments",
        "// # of Column Segments", "// Mode: Design or Check", "  Elements-CapIn ,  10,",
        "  Elements-CapOut,  2,", "  Elements-Col,     3,", "  RUN_MODE,      Design,", "END_SETTINGS"})
    addLine(line);
}

void CavorelCreator::writeMaterials() {
  addLine(separatorLine_);
  addLine("MATERIALS");
  // The curly apostrophes in this heading have a Windows-1252 byte, so they survive the encoding
  // of the file.
  addLine(
      "// Name ,          Young\u2019s Modulus,       Poisson Ratio   ,Thermal Expansion Coeff.       , Unit "
      "Weight(kcf), Strength,f\u2019c(fy) (ksi)");
  const BridgeModelInput& input = modelInput();
  const std::vector<BaseMaterial*> listed = bent_export::exportMaterials(input, extraRebar_);
  materials_.insert(materials_.end(), listed.begin(), listed.end());
  const double lengthCubed = lengthFactor_ * lengthFactor_ * lengthFactor_;
  // Forces per square foot become ksi through the 144 square inches in a square foot: 576 kips per
  // square foot are 4 ksi.
  const double stressFactor = forceFactor_ / (lengthFactor_ * lengthFactor_) / 144.0;
  for (const BaseMaterial* material : materials_) {
    // exportMaterials lets through just these three kinds, so one of the branches below sets the
    // strength.
    double strength = 0.0;
    if (const auto* concrete = dynamic_cast<const ConcreteMaterial*>(material))
      strength = concrete->getFprimeC();
    else if (const auto* steel = dynamic_cast<const SteelMaterial*>(material))
      strength = steel->getFy();
    else if (const auto* prestress = dynamic_cast<const PrestressMaterial*>(material))
      strength = prestress->getFpy();
    addLine(join({nameField(material->getName()),
                  formatNumber(unitConverter.fromInternalSymbol(material->getElasticModulus(), "ksi")),
                  formatNumber(material->getPoissonsRatio()), formatNumber(material->getTemperatureCoeff()),
                  formatNumber(material->getUnitWeight() * forceFactor_ / lengthCubed),
                  formatNumber(strength * stressFactor)}));
  }
  // This fixed steel is the one the TOPBAR, BOTBAR and STIRRUP lines of the cap refer to by name.
  // It is written without entering materials_, so the positions in that list are not affected.
  addLine(
      "DefRebars  ,           29000         ,            0.3        ,       0.000006                 ,       "
      "0.490    "
      " ,            60.0");
  addLine("END_MATERIALS");
}

void CavorelCreator::writeSections() {
  addLine(separatorLine_);
  for (const char* line :
       {"SECTIONS", "// Name, Type, Parameters", "// Type Key Words:  GENERAL, CIRCLE, OVAL, RECTANGLE",
        "//                  HEXAGON, OCTAGON, ISHAPE, RECTCHAMF, RECTROUND", "//",
        "// GENERAL            Ax(in^2)      Ay(in^2)      Az(in^2)       Ixx(in^4)      Iyy(in^4)      "
        "Izz(in^4)",
        "// CIRCLE             R(in)", "// OVAL               A(in)            B(in)",
        "// RECTANGLE          W(in)            H(in)", "// HEXAGON            R(in)",
        "// OCTAGON            R(in)",
        "// ISHAPE             B1(in)           B2(in)      H(in)      T1(in)      T2(in)      W(in)",
        "// RECTCHAMF          B(in)            H(in)       C(in)",
        "// RECTROUND          B(in)            H(in)       R(in)", "// "})
    addLine(line);
  const BridgeModelInput& input = modelInput();
  // Two passes over the model's shapes put the arbitrary ones after all the others while keeping
  // the model's order within each group.
  for (const bool arbitraryPass : {false, true})
    for (int i = 0; i < input.getNumSectionShapes(); ++i) {
      BaseShape* shape = input.getSectionShape(i);
      if ((dynamic_cast<const ArbitraryShape*>(shape) != nullptr) == arbitraryPass) shapes_.push_back(shape);
    }

  for (BaseShape* shape : shapes_) {
    // Girder shapes have no line of their own. The one chosen as the cap is split into several cap
    // sections, and the others are left out. The comparison is by object, so the cap has to be one
    // of the model's shapes to be written here.
    if (isGirder(*shape)) {
      if (shape == capShape_) writeCapSections();
      continue;
    }
    const std::string name = nameField(shape->getName());
    if (const auto* circle = dynamic_cast<const CircleShape*>(shape)) {
      addLine(join({name, "CIRCLE", inches(circle->getDiameter() / 2.0)}));
    } else if (const auto* hexagon = dynamic_cast<const HexagonShape*>(shape)) {
      addLine(join({name, "HEXAGON", inches(hexagon->getWidth())}));
    } else if (const auto* oblong = dynamic_cast<const OblongShape*>(shape)) {
      addLine(join({name, "OVAL", inches(oblong->getWidth()), inches(oblong->getDepth())}));
    } else if (const auto* octagon = dynamic_cast<const OctagonShape*>(shape)) {
      addLine(join({name, "OCTAGON", inches(octagon->getWidth()), inches(octagon->getDepth())}));
    } else {
      // Every shape without a keyword above ends up as a rectangle: a RectangleShape with its own
      // sizes, the rest with the equivalent one.
      bent_export::Rectangle rectangle;
      if (const auto* solid = dynamic_cast<const RectangleShape*>(shape)) {
        rectangle = {solid->getWidth(), solid->getDepth()};
      } else {
        rectangle = bent_export::equivalentRectangle(*shape);
      }
      // The width of the cap's section runs along the bent, which makes it the cap's length for
      // the blocks that follow.
      if (shape == capShape_) capLength_ = rectangle.width;
      addLine(join({name, "RECTANGLE", inches(rectangle.width), inches(rectangle.depth)}));
    }
  }
  addLine("END_SECTIONS");
}

// Called from writeSections only when the cap is a girder, which is what the static_cast relies
// on. The names written here are those that the stations in writeBentCap refer to, so a change to
// one needs the same change in the other.
void CavorelCreator::writeCapSections() {
  const auto* girder = static_cast<const GirderShape*>(capShape_);
  capLength_ = girder->getWidth();
  const std::string w = inches(capWidth_);
  const double widthInches = capWidth_ * lengthFactor_ * 12.0;
  const double t1 = girder->getSlabThick(0) * lengthFactor_ * 12.0;
  const double t2 = girder->getSlabThick(1) * lengthFactor_ * 12.0;
  // The flanges of the cap's I-shape take in six slab thicknesses on each side of the cap width. A
  // 72 in cap under a 9 in top slab gets 72 + 12 * 9 = 180 in; with a 6 in bottom slab the lower
  // flange is 144 in. A T-girder gets no wider part at the bottom, so b2 stays at the cap width.
  const double b1 = widthInches + 12.0 * t1;
  const double b2 =
      dynamic_cast<const TGirderShape*>(girder) != nullptr ? widthInches : widthInches + 12.0 * t2;
  addLine(join({"BCxs-LfOut", "RECTANGLE", w, inches(girder->getOverhangOutsideThick(0))}));
  addLine(join({"BCxs-LfIn", "RECTANGLE", w, inches(girder->getOverhangInsideThick(0))}));
  addLine(join({"BCxsReg", "RECTANGLE", w, inches(girder->getDepth())}));
  addLine(join({"BCxs", "ISHAPE", formatNumber(b1), formatNumber(b2), inches(girder->getDepth()),
                formatNumber(t1), formatNumber(t2), w}));
  addLine(join({"BCxs-RtIn", "RECTANGLE", w, inches(girder->getOverhangInsideThick(1))}));
  addLine(join({"BCxs-RtOut", "RECTANGLE", w, inches(girder->getOverhangOutsideThick(1))}));
}

// Writes two runs over the same columns: first one line each with height, position, material and
// end conditions, then each column's section count followed by its sections. The name "COL" plus
// the position from 0 ties the two together, so both loops must number alike.
void CavorelCreator::writeColumns() {
  addLine(separatorLine_);
  const std::vector<Column*> columns = bent_->getColumns();
  const std::vector<double> distances = bent_->getColumnDistances();
  addLine(join({"COLUMNS", formatInteger(static_cast<int>(columns.size()))}));
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const Column& column = *columns[k];
    const std::vector<BaseMaterial*> laid = column.getMaterials(true);
    if (laid.empty() || laid.front() == nullptr) refuse("Column " + column.getName() + " has no material");
    // PIN and FREE bottoms are both written as PIN and every other connection as FIX; the top is
    // written as FIX for all columns.
    const int bottom = column.getConnectionBottom().getConnectionType();
    const char* bottomText = bottom == ConnectionVert::PIN || bottom == ConnectionVert::FREE ? "PIN" : "FIX";
    const double distance = k < distances.size() ? distances[k] : column.getBentDistance();
    // Half the cap length moves the distance from the middle of the cap to its left end: with a
    // length of 40 a column at -10 lands at 10 and one at 10 lands at 30.
    addLine(indent_ + join({"COL" + formatInteger(static_cast<int>(k)), formatNumber(column.getHeight()),
                            formatNumber(capLength_ / 2.0 + distance), nameField(laid.front()->getName()),
                            "FIX", bottomText}));
  }
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const std::vector<BaseShape*> sections = columns[k]->getSectionShapes(true);
    const std::vector<double> at = columns[k]->getSectionDistances(true);
    addLine(
        indent_ + indent_ +
        join({"COL" + formatInteger(static_cast<int>(k)), formatInteger(static_cast<int>(sections.size()))}));
    // A section without a distance is placed at 0, and a null section keeps its line with an empty
    // name, so the number of lines still matches the count written above.
    for (std::size_t m = 0; m < sections.size(); ++m)
      addLine(indent_ + indent_ + indent_ +
              join({formatNumber(m < at.size() ? at[m] : 0.0),
                    sections[m] != nullptr ? nameField(sections[m]->getName()) : std::string()}));
  }
  addLine("END_COLUMNS");
}

namespace {

// The labels follow the rows of kCaseRows one to one, but in the file's axes and signs: "Ax+" is
// the row seeking the most negative kAX, and "My" is the row of the model's kMZ. Reordering either
// table alone would put values under the wrong label.
constexpr const char* kCaseLabels[10] = {"Ax+", "Ax-", "My+", "My-", "Vy+",
                                         "Vy-", "Mz+", "Mz-", "Vz+", "Vz-"};
// The place of the axial force among the components of a ReactionSet.
constexpr int kAx = 0;

// The line that names the kind of an entry, or empty for none.
std::string kindLine(const std::string& vehicle, const std::string& truck) {
  const std::string indent(12, ' ');
  if (vehicle == "LRFD Design Vehicle") {
    if (truck == "HL-93 Design Truck") return indent + "DESIGN_VEHICLE";
    if (truck == "HL-93 Design Tandem") return indent + "DESIGN_TANDEM";
    if (truck == "HL-93 Contraflexure") return indent + "CONTRAFLEXURE";
    if (truck == "HL-93 Low Boy") return indent + "LOW_BOY";
    return {};
  }
  if (vehicle == "LRFD Permit Vehicle") return indent + "PERMIT_VEHICLE";
  if (vehicle == "LRFD Fatigue Vehicle") return indent + "FATIGUE_VEHICLE";
  return {};
}

// One kind of permanent load: the key that writeLoadRows is called with, the request for its
// reactions, and the ready-made start of its rows. The selector is matched by exact text, so the
// table and the calls must spell it the same way, "TempertureLoad" included.
struct LoadRowKind {
  const char* selector;
  int request;
  int index;
  int loadTypeCode;
  const char* girderPrefix;  // null: no row for a box-girder cap
  const char* capPrefix;
  const char* columnPrefix;
};
// The number in the third field is the load ID explained in the legend of writeLoadCases: 3 for
// girder locations, 2 for a uniform load on the cap, 4 for loads on the columns. Temperature and
// creep have no girder prefix, so a box-girder cap gets just their column rows.
constexpr LoadRowKind kLoadRows[] = {
    {"DeadLoad", ReactionLoad::dead, 1, LoadType::kDeadLoad, "     DL_SDC1,       SDC,   3  ,   ",
     "     DL_SDC1,       SDC,   2  ,   ", "     DL_SDC1,       SDC,   4  , N/A ,  "},
    {"AdditionalDeadLoad", ReactionLoad::addedDead, -1, LoadType::kAddedDeadLoad,
     "     DL_SDW1,       SDW,   3  ,   ", "     DL_SDW1,       SDW,   2  ,   ",
     "     DL_SDW1,       SDW,   4  , N/A ,  "},
    {"PrestressLoad", ReactionLoad::prestress, -1, LoadType::kPrestress, "     PRESTR1,       SPS,   3  ,   ",
     "     PRESTR1,       SPS,   2  ,   ", "     PRESTR1,       SPS,   4  , N/A ,  "},
    {"TempertureLoad", ReactionLoad::temperature, -1, LoadType::kTemperature, nullptr,
     "     TEMPER1,       STU,   2  ,   ", "     TEMPER1,       STU,   4  , N/A ,  "},
    {"CreepLoad", ReactionLoad::creep, -1, LoadType::kCreep, nullptr, "     CREEP1,       SCR,   2  ,   ",
     "     CREEP1,       SCR,   4  , N/A ,  "}};

}  // namespace

void CavorelCreator::findDeckConcrete() {
  deckConcrete_ = nullptr;
  BridgeModel* model = documentContext().bridgeModel();
  const BridgeConnectivity* links = model != nullptr ? model->getConnectivity() : nullptr;
  if (links != nullptr)
    deckConcrete_ = bent_export::deckConcrete(links->getSpanBackOfSub(bent_), links->getSpanAhedOfSub(bent_));
  // Once the check below has passed, concreteIndex_ is a valid position in materials_;
  // computeCapWeight and writeBentCap index with it without testing again.
  concreteIndex_ = bent_export::capConcreteIndex(materials_, deckConcrete_);
  // The cap needs a concrete of its own; the first of the model stands in for the deck's.
  if (concreteIndex_ < 0) refuse("The model has no concrete material for the bent cap");
}

// Describes the cap by its thickness t at points x along its length, integrates that to an area,
// and multiplies by the cap width and the concrete's unit weight. The result stays in internal
// units, because writeLoadRows adds it to a reaction before converting. When the cap weight is not
// to be removed it stays 0.
void CavorelCreator::computeCapWeight() {
  capWeight_ = 0.0;
  // The cap's own section: the model's first shape may be a column's.
  const BaseShape& reference = *capShape_;
  std::vector<double> x;
  std::vector<double> t;
  // A step gives the change from the last thickness, positive when the cap gets thinner. From an
  // overhang 0.5 thick at its edge and 1 at its inner end, a drop of 0.5 - 1 = -0.5 leads to 1,
  // and with a depth of 6 the next drop of 1 - 6 = -5 leads to 6.
  auto step = [&](double position, double drop) {
    x.push_back(position);
    t.push_back(t.back() - drop);
  };
  if (const auto* boxShape = dynamic_cast<const BoxGirderShape*>(&reference)) {
    const GirderShape& box = *boxShape;
    const double w = box.getWidth();
    const double d = box.getDepth();
    const double lw = box.getOverhangWidth(0);
    const double rw = box.getOverhangWidth(1);
    const double lin = box.getOverhangInsideThick(0);
    const double rin = box.getOverhangInsideThick(1);
    const double lout = box.getOverhangOutsideThick(0);
    const double rout = box.getOverhangOutsideThick(1);
    const double ls = box.getSlantDimension(0);
    const double rs = box.getSlantDimension(1);
    x.push_back(0.0);
    t.push_back(lout);
    if (lw > 0.0) step(lw, lout - lin);
    step(lw + ls, lin - d);
    step(w - rw - rs, 0.0);
    step(w - rw, d - rin);
    if (rw > 0.0) step(w, rin - rout);
  } else {
    // Any other cap has the same thickness throughout, the distance from top to bottom through the
    // centroid. The second point is added at 0 and moved to the far end below.
    const SectionProperties p = reference.getSectionProperties(true);
    x.push_back(0.0);
    t.push_back(p.CG2top + p.CG2bottom);
    step(0.0, 0.0);
  }
  // Ends the profile at the cap length. For a box this is the girder width it already ends at; for
  // the other caps it gives the second point its place.
  x.back() = capLength_;
  if (!removeCapWeight_) return;
  double area = 0.0;
  // Trapezoids between neighbouring points: 4 long with thickness going from 0.5 to 1 adds 4 * 1.5
  // / 2 = 3.
  for (std::size_t i = 1; i < x.size(); ++i) area += (x[i] - x[i - 1]) * (t[i - 1] + t[i]) / 2.0;
  capWeight_ = materials_[static_cast<std::size_t>(concreteIndex_)]->getUnitWeight() * area * capWidth_;
}

void CavorelCreator::writeBentCap() {
  addLine("BCTYPE, INTEGRATED");
  addLine("BENT_CAP");
  addLine(join({"SKEWANG", formatNumber(skewAngle_)}));
  const bool girder = isGirder(*capShape_);
  const BaseMaterial* concrete = materials_[static_cast<std::size_t>(concreteIndex_)];
  // The last field announces the number of station lines, so the 8 and the 2 must match the
  // station calls below.
  addLine(join({"BENTCAP", formatNumber(feet(capLength_)), nameField(concrete->getName()),
                formatInteger(girder ? 8 : 2)}));
  const std::string stationIndent(16, ' ');
  auto station = [&](double at, const std::string& section) {
    addLine(stationIndent + formatNumber(feet(at)) + fieldSeparator_ + section);
  };
  if (girder) {
    const auto& box = static_cast<const GirderShape&>(*capShape_);
    const double w = box.getWidth();
    const double lw = box.getOverhangWidth(0);
    const double ls = box.getSlantDimension(0);
    const double rw = box.getOverhangWidth(1);
    const double rs = box.getSlantDimension(1);
    station(0.0, "BCxs-LfOut");
    station(lw, "BCxs-LfIn");
    // Two stations at the same place make the section jump from the plain rectangle to the I-shape
    // without a transition, and back again on the right. With w = 40, overhangs of 4 and slants of
    // 2 the stations are 0, 4, 6, 6, 34, 34, 36 and 40.
    station(lw + ls, "BCxsReg");
    station(lw + ls, "BCxs");
    station(w - rw - rs, "BCxs");
    station(w - rw - rs, "BCxsReg");
    station(w - rw, "BCxs-RtIn");
    station(w, "BCxs-RtOut");
  } else {
    const auto* rectangle = dynamic_cast<const RectangleShape*>(capShape_);
    const double width =
        rectangle != nullptr ? rectangle->getWidth() : bent_export::equivalentRectangle(*capShape_).width;
    const std::string name = nameField(capShape_->getName());
    station(0.0, name);
    station(width, name);
  }
  const std::string length = formatNumber(feet(capLength_));
  addLine("INFLENCELINEPTS, EQUAL SPACE,  1");
  addLine(
      "// TOPBAR    , Number of Bar,   Bundle    ,     Size     ,  Top-clearance (in) ,  Start-X1 ,  End-X2, "
      " "
      "Rebar-Mat");
  addLine(
      "// BOTBAR    , Number of Bar,   Bundle    ,     Size     ,  Bot-clearance (in) ,  Start-X1 ,  End-X2, "
      " "
      "Rebar-Mat");
  addLine("// Top-clearance and  Bot-clearance  are the distance of section to c.g. of rebars");
  // The bar counts, sizes and clearances are fixed texts; from the model comes just the cap
  // length, so that bars and stirrups run from end to end.
  addLine("TOPBAR      ,       4       ,      2      ,      10      ,      2              ,      0    , " +
          length + ", DefRebars");
  addLine("BOTBAR      ,       5       ,      2      ,      10      ,      2              ,      0    , " +
          length + ", DefRebars");
  addLine(
      "// STIRRUP must be defined exclusively at any locations, defination order must be from left to right");
  addLine("// STIRRUP  ,  Av(in^2)     ,      S(in)  ,   Start-X1   ,    End-X2     ,     Rebar-Mat");
  addLine("STIRRUP     ,     0.2       ,      4      ,      0       ,    " + length + ", DefRebars");
  addLine("END_BENT_CAP");
  addLine(join({"DECK_DEF", formatNumber(0.0), length}));
}

void CavorelCreator::writeLoadCases() {
  addLine("LOAD_CASES");
  addLine("// ID=0: One lane live load from Orvale analysis");
  addLine("// ID=1: Concentrated  At distance X1 from left end of the bent cap");
  addLine(
      "// ID=2: Uniformly distributed Starting at X1 feet and ending at X2 feet from left end of the bent "
      "cap");
  addLine("// ID=3: Apply load at girder location in proportion to their tributary area");
  addLine(
      "// ID=4: For longitudinal and transverse loads that need to be distributed to TOP and BOT of columns");
  addLine("//" + std::string(124, '='));
  addLine("// Load Case Table 1 for Vertical Load Analysis");
  addLine("//" + std::string(124, '-') + " ");
  std::string numbers = "//";
  // The blanks in front of each column number, chosen to set the numbers 0 to 10 over the columns
  // of the table. There must be one entry per number.
  const int runs[11] = {3, 12, 5, 7, 14, 12, 12, 14, 12, 6, 10};
  for (int n = 0; n <= 10; ++n)
    numbers += std::string(static_cast<std::size_t>(runs[n]), ' ') + formatInteger(n);
  addLine(numbers + "  ");
  addLine(
      "//Name          Type,  ID  ,    F_V(kips),    F_T(Kips),   M_T(k-ft) ,  F_L(kips)  ,   M_L(k-ft) ,  "
      "LOC ,  "
      "X1(Ft)   ,  X2(Ft) ");
  addLine("//" + std::string(126, '='));
  addLine("// Load Case Table 2 for Load Distribution to columns");
  addLine("//" + std::string(126, '-'));
  writeGirderLocations();
  writeLoadCaseRows();
  addLine("END_LOAD_CASES");
}

void CavorelCreator::writeGirderLocations() {
  addLine("GIRDER_LOCATIONS");
  const auto* boxShape = dynamic_cast<const BoxGirderShape*>(capShape_);
  // Caps other than a box have no webs to carry girders, so a single line with the cap length
  // stands in for the list.
  if (boxShape == nullptr) {
    addLine("  0  " + fieldSeparator_ + formatNumber(feet(capLength_)));
    return;
  }
  const GirderShape& box = *boxShape;
  const double lw = box.getOverhangWidth(0);
  const double ls = box.getSlantDimension(0);
  // The outer girders sit at half the slant plus half the web thickness from the overhang, whereas
  // the interior ones are summed up from the end of the slant. With an overhang of 4, a slant of 2
  // and a web of 1 the first is at 4 + 1 + 0.5 = 5.5; distances of 8 and 8 then give 14 and 22.
  std::vector<std::string> positions{formatNumber(feet(lw + ls / 2.0 + box.getExteriorWebThick(0) / 2.0))};
  const std::vector<double> dists = box.getInteriorWebDists();
  // Takes the smaller of the two counts, so the loop stays inside the list of distances, and
  // treats a negative web count as none.
  const std::size_t webs =
      std::min(dists.size(), static_cast<std::size_t>(std::max(box.getNumberOfInteriorWebs(), 0)));
  double at = lw + ls;
  for (std::size_t i = 0; i < webs; ++i) {
    at += dists[i];
    positions.push_back(formatNumber(feet(at)));
  }
  positions.push_back(formatNumber(feet(box.getWidth() - box.getOverhangWidth(1) -
                                        box.getSlantDimension(1) / 2.0 - box.getExteriorWebThick(1) / 2.0)));
  addLine(indent_ + join(positions));
}

// The argument is a position in live_.vehicles; vehicleIndices turns it into the position in the
// load model that the request needs. Null means that there are no reactions or that they are of
// another kind than live load, and both callers then skip the vehicle.
UnfactReacLive* CavorelCreator::requestLiveReactions(std::size_t vehicle) {
  UnfactoredReac* found =
      bent_export::requestReactions(*bent_, ReactionLoad::live, live_.vehicleIndices[vehicle],
                                    live_.vehicles[vehicle]->getName(), reportedMissing_);
  return dynamic_cast<UnfactReacLive*>(found);
}

void CavorelCreator::writeLoadCaseRows() {
  if (!stageReached(AnalysisStage::unfactor)) return;
  const LoadManager* loads = documentContext().loadManager();
  if (loads == nullptr) return;
  const bool dead = loads->isLoadTypeActive(LoadType::kDeadLoad, -1);
  const bool added = loads->isLoadTypeActive(LoadType::kAddedDeadLoad, -1);
  const bool live = loads->isLoadTypeActive(LoadType::kLiveLoad, -1) &&
                    !(live_.vehicles.empty() && live_.userTrucks.empty() && live_.userLanes.empty());
  // Prestress needs a later condition than the other loads: besides the unfactor stage tested
  // above, the pjack stage must have been reached.
  const bool prestress = loads->isLoadTypeActive(LoadType::kPrestress, -1) && stageReached(AnalysisStage::pjack);
  const bool temperature = loads->isLoadTypeActive(LoadType::kTemperature, -1);
  const bool creep = loads->isLoadTypeActive(LoadType::kCreep, -1);
  // Temperature and creep rows accompany the other loads. When they are the only active ones, no
  // rows are written.
  if (!dead && !added && !live && !prestress) return;
  if (dead) writeLoadRows("DeadLoad");
  if (added) writeLoadRows("AdditionalDeadLoad");
  if (live) writeOneLaneLiveRows();
  if (prestress) writeLoadRows("PrestressLoad");
  if (temperature) writeLoadRows("TempertureLoad");
  if (creep) writeLoadRows("CreepLoad");
}

void CavorelCreator::writeLoadRows(const std::string& selector) {
  const LoadRowKind* kind = nullptr;
  for (const LoadRowKind& k : kLoadRows)
    if (selector == k.selector) kind = &k;
  if (kind == nullptr) return;
  const UnfactoredReac* reactions = bent_export::requestReactions(
      *bent_, kind->request, kind->index, LoadType::makeGenericName(kind->loadTypeCode, kind->index),
      reportedMissing_);
  if (reactions == nullptr) return;
  std::vector<double> top(6, 0.0);
  std::vector<double> bot(6, 0.0);
  reactions->getReactions(ColumnEnd::Top, top);
  reactions->getReactions(ColumnEnd::Bottom, bot);
  // The lists are brought back to six values after the calls, since the rotation skips any other
  // size and the rows below read up to index 5.
  top.resize(6, 0.0);
  bot.resize(6, 0.0);
  bent_export::rotateComponents6(top, skewAngle_);
  bent_export::rotateComponents6(bot, skewAngle_);
  double v = top[0];
  // The weight is positive, so it takes away from a negative vertical reaction: -500 with a cap of
  // 60 leaves -440. This concerns the dead load alone, the load that is requested as
  // ReactionLoad::dead.
  if (kind->request == ReactionLoad::dead && removeCapWeight_) v += capWeight_;
  const double vertical = v * forceFactor_;
  const bool box = dynamic_cast<const BoxGirderShape*>(capShape_) != nullptr;
  const std::string tail = "  ,     0      ,     0      ,    N/A      ,    N/A      ,      ,";
  // A box-girder cap gets the whole vertical force in one row, to be shared among the girder
  // locations. Any other cap gets it spread over its length: -440 kips on 40 ft become -11 per
  // foot from 0 to 40. A length of 0 gives 0 instead of a division by zero.
  if (box) {
    if (kind->girderPrefix != nullptr) addLine(kind->girderPrefix + formatNumber(vertical) + tail);
  } else {
    const double length = feet(capLength_);
    addLine(kind->capPrefix + formatNumber(length > 0.0 ? vertical / length : 0.0) + tail + " 0. ," +
            formatNumber(length));
  }
  if (!box) return;
  // Indices 2, 4, 1 and 5 give the transverse force and moment and then the longitudinal force and
  // moment. The two minus signs match those that fillSetRow applies to the live-load reactions, so
  // both parts of the file agree in direction.
  for (const auto& [values, end] : {std::pair{&top, ", TOP,"}, std::pair{&bot, ", BOT,"}}) {
    const std::vector<double>& e = *values;
    addLine(kind->columnPrefix + formatNumber(e[2] * forceFactor_) + "  , " +
            formatNumber(-e[4] * momentFactor_) + "  , " + formatNumber(-e[1] * forceFactor_) + "  , " +
            formatNumber(e[5] * momentFactor_) + end);
  }
}

// Writes the live-load rows from the first vehicle of each category that has reactions. A design
// vehicle gives a truck and a lane row, taken from the entry with the greatest combined
// compression; permit and fatigue vehicles give one truck row each.
void CavorelCreator::writeOneLaneLiveRows() {
  if (live_.vehicles.empty()) return;
  const std::vector<bent_export::ColumnCase> cases =
      bent_export::columnCases(documentContext().loadManager());
  const std::string tail = " ,    N/A      ,    N/A      ,    N/A      ,    N/A      ,      ,";
  bool designDone = false;
  bool permitDone = false;
  bool fatigueDone = false;
  for (std::size_t p = 0; p < live_.vehicles.size(); ++p) {
    const LiveLoadVehicle& vehicle = *live_.vehicles[p];
    const std::string category = vehicle.getVehicleCategory();
    const bool design = category == "DESIGN" && !designDone;
    const bool permit = category == "PERMIT" && !permitDone;
    const bool fatigue = category == "FATIGUE" && !fatigueDone;
    if (!design && !permit && !fatigue) continue;
    const UnfactReacLive* reactions = requestLiveReactions(p);
    // The done flag is still unset here, so a later vehicle of the same category gets its chance.
    if (reactions == nullptr) continue;
    std::vector<char> tags;
    int riderLane = -1;
    const std::vector<int> entries = bent_export::selectEnvelopeEntries(vehicle, live_, tags, riderLane);
    // Each vehicle starts from nothing: no value of another vehicle may stand for its own.
    bent_export::EntrySets sets;
    double best = 0.0;
    double t = 0.0;
    double l = 0.0;
    for (int entry : entries) {
      bent_export::computeEntrySets(vehicle, *reactions, entry, tags, riderLane, cases, conversion(), sets);
      const std::string truck = bent_export::truckName(vehicle, entry);
      // These two trucks take no part in the comparison, but their values are already in sets and
      // can be picked up after the loop.
      if (truck == "DV P15 Long Deck" || truck == "HL-93 Fatigue Truck") continue;
      // Row 0 of the axial component at the column bottom. The minus undoes the sign given by
      // fillSetRow, so compression is negative again.
      const double entryTruck = -sets.truck[0].values[kAx][0];
      const double entryLane = -sets.lane[0].values[kAx][0];
      // The truck is weighted by 1.33 for the comparison, while the values kept are unweighted.
      // Truck -100 with lane -40 gives -173; a following -90 with -60 gives -179.7 and wins, and
      // -90 and -60 are written. A tie keeps the earlier entry, and without a negative total both
      // stay 0.
      const double x = 1.33 * entryTruck + entryLane;
      if (x < best) {
        best = x;
        t = entryTruck;
        l = entryLane;
      }
    }
    // Sets are overwritten entry by entry, so this is the truck of the last entry that has one,
    // not a maximum over the entries.
    const double lastTruck = -sets.truck[0].values[kAx][0];
    if (design) {
      addLine(indent_ + "//Design Truck" + " , TRUK , 0  ,  " + formatNumber(t) + tail);
      addLine(indent_ + "//Design Lane " + " , LANE , 0  ,  " + formatNumber(l) + tail);
      designDone = true;
    } else if (permit) {
      addLine(indent_ + "//DV P15 Long Deck" + " , PERM , 0  ,  " + formatNumber(lastTruck) + tail);
      permitDone = true;
    } else {
      addLine(indent_ + "//HL-93 Fatigue Truck" + " , FATG , 0  ,  " + formatNumber(lastTruck) + tail);
      fatigueDone = true;
    }
  }
}

void CavorelCreator::writeReactionRows(const bent_export::ReactionSet& set) {
  // The set is stored component first and row second, so each printed line reads across the five
  // components at one row.
  for (std::size_t k = 0; k < 10; ++k)
    addLine(std::string(kCaseLabels[k]) + " ,  " + formatNumber(set.values[0][k]) + ",  " +
            formatNumber(set.values[1][k]) + ",  " + formatNumber(set.values[2][k]) + ",  " +
            formatNumber(set.values[3][k]) + ",  " + formatNumber(set.values[4][k]));
}

void CavorelCreator::writeLiveLoadCases() {
  addLine("LIVE_LOAD_CASES");
  addLine("//" + std::string(79, '-'));
  addLine("//Formate of the Live Load Case Data Block");
  addLine("//                        Ax,     Long My,    Long Vy,    Tran Mz,    Tran Vz    ");
  addLine("//");
  const char* legend[10] = {"// Ax+,                ", "// Ax-,                ", "// Long Moment My+,    ",
                            "// Long Moment My-,    ", "// Long Shear  Vy+,    ", "// Long Shear  Vy-,    ",
                            "// Tran Moment Mz+,    ", "// Tran Moment Mz-,    ", "// Tran Shear  Vz+,    ",
                            "// Tran Shear  Vz-,    "};
  for (int row = 0; row < 10; ++row) {
    char marks[5] = {'X', 'X', 'X', 'X', 'X'};
    // Integer division pairs the rows: 0 and 1 mark the first column, 5 marks the third. The M
    // stands under the component that the row maximises or minimises.
    marks[row / 2] = 'M';
    addLine(std::string(legend[row]) + "[   " + marks[0] + " ,       " + marks[1] + " ,         " + marks[2] +
            " ,         " + marks[3] + " ,         " + marks[4] + "      ]");
  }
  addLine("//" + std::string(79, '-'));
  if (!live_.vehicles.empty() && stageReached(AnalysisStage::unfactor)) {
    const std::vector<bent_export::ColumnCase> cases =
        bent_export::columnCases(documentContext().loadManager());
    // The block lists all vehicles for the column tops and then all for the bottoms.
    // computeEntrySets fills both ends at once, so each pass computes everything again and prints
    // its own end; a vehicle without reactions is still reported once, because reportedMissing_
    // lasts through both passes.
    for (const ColumnEnd end : {ColumnEnd::Top, ColumnEnd::Bottom}) {
      addLine(end == ColumnEnd::Top ? "   TOP" : "   BOT");
      for (std::size_t p = 0; p < live_.vehicles.size(); ++p) {
        const LiveLoadVehicle& vehicle = *live_.vehicles[p];
        const UnfactReacLive* reactions = requestLiveReactions(p);
        if (reactions == nullptr) continue;
        std::vector<char> tags;
        int riderLane = -1;
        const std::vector<int> entries = bent_export::selectEnvelopeEntries(vehicle, live_, tags, riderLane);
        bent_export::EntrySets sets;
        for (int entry : entries) {
          bent_export::computeEntrySets(vehicle, *reactions, entry, tags, riderLane, cases, conversion(),
                                        sets);
          const std::string kind = kindLine(vehicle.getName(), bent_export::truckName(vehicle, entry));
          if (!kind.empty()) addLine(kind);
          // An entry without a truck has an empty truck name. The test keeps the truck values that
          // an earlier entry left in sets from being printed again, and the lane test below does
          // the same for lanes.
          if (!bent_export::truckName(vehicle, entry).empty()) {
            addLine("              TRUCK_REACTION");
            writeReactionRows(sets.truck[columnEndIndex(end)]);
          }
          if (!bent_export::laneName(vehicle, entry).empty()) {
            addLine("              LANE_REACTION");
            writeReactionRows(sets.lane[columnEndIndex(end)]);
          }
        }
      }
    }
  }
  addLine("END_LIVE_LOAD_CASES");
}

void writeCavorelFile(const std::string& path, CavorelCreator& creator) {
  std::vector<std::string> lines;
  // All lines exist before the disk is touched, so a refusal during write leaves any file at the
  // path as it was. The message about names comes after the save and is therefore shown only for a
  // file that was written.
  creator.write(lines);
  bent_export::saveBentFile(path, lines, bent_export::FileEncoding::windows1252);
  const std::vector<std::string>& names = creator.getUnwritableNames();
  if (names.empty()) return;
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  reportMessage("Names with characters the Cavorel file cannot hold were written with ? in their place: " +
                list);
}
