/*
 * Exports one bent of the bridge model, with its cap, columns, neighbouring spans and load
 * reactions, as the indented XML lines of a Quorvin file. setup() must come first; write() then
 * clears the results of any earlier run, gathers the live loads and writes the program, model and
 * load blocks through the line writer xml_. Materials and shapes are numbered as they are written,
 * and the later blocks refer to them by those numbers, so the order of the blocks matters. Errors
 * gather in errors_, and writeQuorvinFile saves the lines only when there are none.
 */
#include "exchange/QuorvinCreator.h"

#include <algorithm>
#include <cmath>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "core/XMLTextCodec.h"
#include "loadanalysis/UnfactoredReac.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Column.h"
#include "model/ColumnType.h"
#include "model/ConnectionHorz.h"
#include "model/ConnectionVert.h"
#include "model/GeneralData.h"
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
#include "spec/Specification.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

using bent_export::modelInput;
using bent_export::refuse;
using bent_export::stageReached;

// The factor from internal units to the user's unit of the quantity.
double userFactor(UnitKey key) {
  // Converting 1.0 gives a pure multiplier, which is right only for units that share a zero point.
  // Temperature, where degrees Celsius and Fahrenheit differ by an offset, could not be converted
  // this way.
  return unitConverter.fromInternalSymbol(1.0, unitConverter.getUserUnitSymbol(key));
}

// One line of escaped text: a line break would split the element over lines the peer reads one
// by one.
std::string textValue(const std::string& text) {
  return escapeXmlText(bent_export::singleLine(text));
}

// The name returned here also decides which cast writeShapeDimensions makes, so the two must
// change together. A shape of none of the tested classes, such as an arbitrary one, is called a
// rectangle and is later given the dimensions of an equivalent rectangle.
std::string shapeTypeName(const BaseShape& shape) {
  if (dynamic_cast<const BoxGirderShape*>(&shape) != nullptr) return "ShapeBoxGirder";
  if (dynamic_cast<const TGirderShape*>(&shape) != nullptr) return "ShapeTeeGirder";
  if (dynamic_cast<const RectangleShape*>(&shape) != nullptr) return "ShapeRectangle";
  if (dynamic_cast<const CircleShape*>(&shape) != nullptr) return "ShapeCircle";
  if (dynamic_cast<const OblongShape*>(&shape) != nullptr) return "ShapeOblong";
  if (dynamic_cast<const OctagonShape*>(&shape) != nullptr) return "ShapeOctagon";
  if (dynamic_cast<const HexagonShape*>(&shape) != nullptr) return "ShapeHexagon";
  return "ShapeRectangle";
}

}  // namespace

// The factors are read once, here, from the user units in force at that moment. A creator built
// before a change of user units would go on writing numbers in the old ones, while
// writeProgramInfo asks for the unit names at the time of writing.
QuorvinCreator::QuorvinCreator() {
  lengthFactor_ = userFactor(unit_key::kMajorLength);
  angleFactor_ = userFactor(unit_key::kAngle);
  forceFactor_ = userFactor(unit_key::kForce);
  // Moments are written in the product of the two units, for example kip times ft, so that they
  // agree with the force and length units named in UnitInfo.
  momentFactor_ = forceFactor_ * lengthFactor_;
}

QuorvinCreator::~QuorvinCreator() = default;

// Keeps plain pointers to the bent and the cap shape, so both must outlive the call of write().
// The skew is read from the bent, and the cosine and girder count are worked out once for all
// later blocks.
void QuorvinCreator::setup(Bent* bent, BaseShape* capShape, double capWidth, bool removeCapWeight,
                           double skewAngle) {
  (void)skewAngle;
  bent_export::checkSetup("Quorvin", bent, capShape, capWidth);
  bent_ = bent;
  capShape_ = capShape;
  capWidth_ = capWidth;
  removeCapWeight_ = removeCapWeight;
  skewCosine_ = 1.0;
  skewAngle_ = bent->getSkewAngle();
  // skewAngle_ stays in internal units and only the cosine needs radians. At 60 degrees the cosine
  // is 0.5, which doubles lengths measured along the cap; without skew it stays exactly 1.0 and
  // the divisions by it change nothing.
  if (skewAngle_ != 0.0) skewCosine_ = std::cos(unitConverter.fromInternalSymbol(skewAngle_, "rad"));
  girderCount_ = bent_export::capGirderCount(*capShape);
}

// Replaces the degree sign by plain letters for the three symbols that carry it; other symbols
// pass unchanged.
std::string QuorvinCreator::unitName(const std::string& symbol) {
  if (symbol == "\u00b0") return "deg";
  if (symbol == "\u00b0F") return "oF";
  if (symbol == "\u00b0C") return "oC";
  return symbol;
}

// ---- The line writer.

void QuorvinLineWriter::openBlock(const std::string& tag) {
  // The tag is remembered so that closeBlock() can write the matching end tag. Each open needs one
  // close on every path, or the blocks that follow would end up nested too deep.
  lines_.push_back(indentation_ + "<" + tag + ">");
  openTags_.push_back(tag);
  indentation_ += indentUnit_;
}

// The number stands on the same line as the opening tag and serves two purposes: a count for a
// list and an index for an item. Three columns give "<Columns>3", followed by blocks that begin
// "<Column>0" to "<Column>2".
void QuorvinLineWriter::openBlockWithInteger(const std::string& tag, int n) {
  lines_.push_back(indentation_ + "<" + tag + ">" + intToString(n));
  openTags_.push_back(tag);
  indentation_ += indentUnit_;
}

// The indentation shrinks before the line is written, so the end tag lines up with its opening
// tag. A call with no block open does nothing.
void QuorvinLineWriter::closeBlock() {
  if (openTags_.empty()) return;
  indentation_.erase(0, std::min(indentation_.size(), indentUnit_.size()));
  lines_.push_back(indentation_ + "</" + openTags_.back() + ">");
  openTags_.pop_back();
}

// Text is made a single line and escaped here, so callers pass it raw. Escaping it beforehand
// would escape it twice.
void QuorvinLineWriter::writeLeaf(const std::string& tag, const std::string& text) {
  lines_.push_back(indentation_ + "<" + tag + ">" + textValue(text) + "</" + tag + ">");
}

void QuorvinLineWriter::writeReal(const std::string& tag, double value) {
  lines_.push_back(indentation_ + "<" + tag + ">" + realToString(value) + "</" + tag + ">");
}

void QuorvinLineWriter::writeInteger(const std::string& tag, int value) {
  lines_.push_back(indentation_ + "<" + tag + ">" + intToString(value) + "</" + tag + ">");
}

void QuorvinLineWriter::writeBool(const std::string& tag, bool value) {
  lines_.push_back(indentation_ + "<" + tag + ">" + (value ? "true" : "false") + "</" + tag + ">");
}

// Unlike writeLeaf, this writes the items as they come, so text from the model must be escaped by
// the caller. The items "M+" and "V" give the count 2 after the tag, then vec0 with M+ and vec1
// with V, one step further in. An empty list still writes its two lines, with the count 0.
void QuorvinLineWriter::writeTextList(const std::string& tag, const std::vector<std::string>& items) {
  lines_.push_back(indentation_ + "<" + tag + ">" + intToString(static_cast<long long>(items.size())));
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string vec = "vec" + intToString(static_cast<long long>(i));
    lines_.push_back(indentation_ + indentUnit_ + "<" + vec + ">" + items[i] + "</" + vec + ">");
  }
  lines_.push_back(indentation_ + "</" + tag + ">");
}

// Numbers contain nothing to escape, so they can go through the unescaped list writer.
void QuorvinLineWriter::writeRealList(const std::string& tag, const std::vector<double>& values) {
  std::vector<std::string> items;
  for (double v : values) items.push_back(realToString(v));
  writeTextList(tag, items);
}

void QuorvinLineWriter::writeIntegerList(const std::string& tag, const std::vector<int>& values) {
  std::vector<std::string> items;
  for (int v : values) items.push_back(intToString(v));
  writeTextList(tag, items);
}

// Empties the lines and the stack of open tags, so one writer can serve several runs. The width of
// an indentation step is left as it is.
void QuorvinLineWriter::clear() {
  lines_.clear();
  openTags_.clear();
  indentation_.clear();
}

std::string QuorvinLineWriter::escapedText(const std::string& text) {
  return textValue(text);
}

// One message here is enough to hold back the whole file, since write() returns without handing
// over its lines once errors_ is not empty.
void QuorvinCreator::reportBlockError(const std::string& block) {
  errors_.push_back("Unable to write the " + block + " data block.");
}

// ---- The file.

void QuorvinCreator::write(std::vector<std::string>& out) {
  // The blocks below use both pointers without testing them again.
  if (bent_ == nullptr || capShape_ == nullptr) refuse("The Quorvin file was not set up");
  xml_.clear();
  errors_.clear();
  capLength_ = 0.0;
  capWeight_ = 0.0;
  // An index of -1 means that nothing has been found yet. It is written to the file as it stands
  // if the search for the rebar, the concrete or the cap shape comes to nothing.
  rebarIndex_ = -1;
  concreteIndex_ = -1;
  capShapeIndex_ = -1;
  reportedMissing_.clear();
  collectLiveLoadData();
  if (!errors_.empty()) return;
  xml_.addLine("<?xml version='1.0'?>");
  xml_.openBlock("Quorvin");
  xml_.writeInteger("FileIOVersion", 1);
  writeProgramInfo();
  writePierModel();
  writePierLoads();
  xml_.closeBlock();
  // Any block may report an error; a file missing a block must not pass for a whole one.
  if (!errors_.empty()) return;
  // The caller's vector is replaced only at this point. After an early return it still holds what
  // it held before, so a caller must look at getErrors() to tell the two cases apart.
  out = xml_.lines();
}

// Empties the lists that writeMaterials and writeShapes append to. Without this a second run would
// start its numbers where the first one stopped, and the indices in the cap and column blocks
// would no longer match the file.
void QuorvinCreator::collectLiveLoadData() {
  extraRebar_.reset();
  materials_.clear();
  shapes_.clear();
  live_ =
      bent_export::collectLiveLoadData(documentContext().loadManager(), documentContext().specification());
  curveRadius_ = 0.0;
}

void QuorvinCreator::writeProgramInfo() {
  const BridgeModelInput& input = modelInput();
  if (const GeneralDataMisc* misc = input.getGeneralDataMisc();
      misc != nullptr && misc->getSpecStraight() != 0)
    reportMessage("Skew effects are included .\r\nExport to Quorvin may create unexpected results.", true);

  xml_.openBlock("ProgramInfo");
  xml_.writeLeaf("ProgramName", "Quorvin");
  xml_.writeLeaf("ProgramVers", "Orvale");
  xml_.writeLeaf("ProgramDate", "Orvale");
  xml_.closeBlock();

  const Specification* specification = documentContext().specification();
  // A document without a specification counts as LRFD. The flag is used again further down, where
  // ModifyVwithT is written as true except under LFD.
  const bool lfd = specification != nullptr && specification->getSpecType() == 1;
  xml_.openBlock("Specification");
  xml_.writeLeaf("SpecificationType", lfd ? "LFD" : "LRFD");
  // The three factors stay at 1.0 when there is no load manager to fill them in.
  double ductility = 1.0;
  double redundancy = 1.0;
  double importance = 1.0;
  if (const LoadManager* loads = documentContext().loadManager())
    loads->getEtaFactors(ductility, redundancy, importance);
  xml_.writeReal("EtaDuctil", ductility);
  xml_.writeReal("EtaRedund", redundancy);
  xml_.writeReal("EtaImport", importance);
  xml_.closeBlock();

  xml_.openBlock("UnitInfo");
  // These keys must be the ones the constructor takes its factors from. If they differed, the
  // numbers in the file would be in another unit than the one named here.
  xml_.writeLeaf("UnitLength", unitName(unitConverter.getUserUnitSymbol(unit_key::kMajorLength)));
  xml_.writeLeaf("UnitForce", unitName(unitConverter.getUserUnitSymbol(unit_key::kForce)));
  xml_.writeLeaf("UnitAngle", unitName(unitConverter.getUserUnitSymbol(unit_key::kAngle)));
  xml_.writeLeaf("UnitTime", "sec");
  xml_.writeLeaf("UnitTemp", unitName(unitConverter.getUserUnitSymbol(unit_key::kTemperature)));
  xml_.closeBlock();

  const GeneralData* general = input.getGeneralData();
  const std::string zone = general != nullptr ? general->getSeismicZone() : std::string();
  // Apart from SeismicZone and ModifyVwithT, the values in this block are constants that do not
  // depend on the model, so an edit to one of them changes all exported files alike.
  xml_.openBlock("PierSettings");
  xml_.writeLeaf("Locality", "DV");
  xml_.writeLeaf("Source", "");
  // Takes the fourteenth character alone. A text such as "Seismic Zone 2" has 14 characters and
  // gives "2"; a shorter text, or a model without general data, gives an empty element, and the
  // length test keeps substr from throwing.
  xml_.writeLeaf("SeismicZone", zone.size() >= 14 ? zone.substr(13, 1) : std::string());
  xml_.writeBool("IdentifyWalls", true);
  xml_.writeReal("GirderEcc", 0.0);
  xml_.writeBool("DefGrdEcc", true);
  xml_.writeLeaf("BarDeformation", "nominal");
  xml_.writeReal("InfluStep", 0.0);
  xml_.writeBool("DefInfStp", true);
  xml_.writeReal("TruckStep", 0.0);
  xml_.writeBool("DefTrkStp", true);
  xml_.writeReal("DiscretPS", 0.0);
  xml_.writeBool("DefDscrPS", true);
  xml_.writeBool("ModifyVwithT", !lfd);
  xml_.writeLeaf("DefaultVtype", "hoop");
  xml_.writeLeaf("SlendernessEI", "steel");
  xml_.writeBool("CheckColShear", true);
  xml_.writeBool("MagnifyEQmom", false);
  xml_.writeBool("ImpactOnFtg", false);
  xml_.writeBool("EccenOnFtg", false);
  xml_.writeBool("Overburden", true);
  xml_.writeLeaf("SoilPress", "peak");
  xml_.writeReal("FaceFactor", 0.75);
  xml_.writeInteger("NumCtlCol", 5);
  xml_.writeInteger("NumCtlFtg", 5);
  xml_.writeLeaf("GirderType", "PSgirder");
  xml_.closeBlock();
}

// The order of the calls carries data. writeMaterials fills materials_ and rebarIndex_, and
// writeShapes sets the shape numbers and capLength_. collectFrameData then looks up the concrete
// among the materials, and writeSurfaceProfiles needs that concrete for the cap weight and
// capLength_ for the end of its profiles. The cap, column and linkage blocks read all of these.
void QuorvinCreator::writePierModel() {
  const BridgeModel* model = documentContext().bridgeModel();
  const std::string modelName = model != nullptr ? model->getName() : std::string();
  xml_.openBlock("PierModel");
  xml_.writeLeaf("Title", modelName.empty() ? bent_->getName() : modelName);
  // A named model gives the title and the bent's name moves to Info; with an unnamed model the
  // bent's name is the title and Info is empty. The name is escaped here because the list writer
  // does not do it.
  xml_.writeTextList("Info", modelName.empty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{textValue(bent_->getName())});
  xml_.writeLeaf("SupportType", girderCount_ >= 1 ? "integG" : "integS");
  xml_.writeReal("Skew", skewAngle_ * angleFactor_);
  xml_.writeLeaf("SkewType", "US");
  writeMaterials();
  writeShapes();
  collectFrameData();
  writeSurfaceProfiles();
  writeDeck();
  writeCap();
  writeColumns();
  writeFrame();
  writePierLinkage();
  xml_.closeBlock();
}

// Writes the materials in the order of materials_; a material's position there is its number in
// the file, which materialIndex() finds again for the columns.
void QuorvinCreator::writeMaterials() {
  const BridgeModelInput& input = modelInput();
  const std::vector<BaseMaterial*> listed = bent_export::exportMaterials(input, extraRebar_);
  materials_.insert(materials_.end(), listed.begin(), listed.end());
  const AppManager* document = documentContext().document();
  const bool si = document != nullptr && document->getUserUnitSystem() == 0;
  // The constant is given with its unit, so that parseValue and forcePerLengthFactor() together
  // bring it to the user's units. System 0 gets the metric figure; any other system, or no
  // document at all, gets the one in kip/ft.
  const double crackControl = unitConverter.parseValue(si ? "23000.0 N/mm" : "1560.0 kip/ft");

  xml_.openBlockWithInteger("PierMaterials", static_cast<int>(materials_.size()));
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    const BaseMaterial& material = *materials_[i];
    const auto* steel = dynamic_cast<const SteelMaterial*>(&material);
    const auto* concrete = dynamic_cast<const ConcreteMaterial*>(&material);
    const auto* strand = dynamic_cast<const PrestressMaterial*>(&material);
    xml_.openBlockWithInteger("Material", static_cast<int>(i));
    // Whatever is neither steel nor concrete is labelled prestress. The strength fields below are
    // still written only if the cast to a strand succeeds.
    xml_.writeLeaf("Type", steel != nullptr      ? "MaterialRebar"
                           : concrete != nullptr ? "MaterialConcrete"
                                                 : "MaterialPrestress");
    xml_.writeLeaf("Name", material.getName());
    xml_.writeReal("Density", material.getUnitWeight() * unitWeightFactor());
    xml_.writeReal("Poissons", material.getPoissonsRatio());
    xml_.writeReal("Emodulus", material.getElasticModulus() * stressFactor());
    if (concrete != nullptr) {
      xml_.writeReal("Fpc", concrete->getFprimeC() * stressFactor());
      xml_.writeReal("Fci", concrete->getFci() * stressFactor());
      xml_.writeReal("Strain", 0.003);
      xml_.writeReal("Zcrack", crackControl * forcePerLengthFactor());
      xml_.writeReal("Exposure", 0.75);
      xml_.writeReal("DensityEc", concrete->getUnitWeightEc() * unitWeightFactor());
      xml_.writeReal("EmodInit", concrete->getEci() * stressFactor());
      xml_.writeBool("UserEmod", concrete->getEcfByUser());
    } else if (steel != nullptr) {
      xml_.writeReal("Fy", steel->getFy() * stressFactor());
      // The first steel in the list becomes the rebar of the cap and of all columns. With
      // concrete, steel, steel the index is 1, and the second steel does not replace it.
      if (rebarIndex_ < 0) rebarIndex_ = static_cast<int>(i);
    } else if (strand != nullptr) {
      xml_.writeReal("Fpu", strand->getFpu() * stressFactor());
      xml_.writeReal("Fpy", strand->getFpy() * stressFactor());
      xml_.writeLeaf("TendonType", strand->getRelaxType() == 1 ? "relieved" : "lowRelax");
    }
    xml_.closeBlock();
  }
  xml_.closeBlock();
}

void QuorvinCreator::writeShapes() {
  const BridgeModelInput& input = modelInput();
  xml_.openBlockWithInteger("PierShapes", input.getNumSectionShapes());
  // Two passes put the arbitrary shapes after all others, so file numbers can differ from model
  // numbers. Rectangle, arbitrary, circle in the model become rectangle 0, circle 1 and arbitrary
  // 2. Each shape matches exactly one pass, so the count written above holds.
  for (const bool arbitraryPass : {false, true})
    for (int i = 0; i < input.getNumSectionShapes(); ++i) {
      BaseShape* shape = input.getSectionShape(i);
      if ((dynamic_cast<const ArbitraryShape*>(shape) != nullptr) != arbitraryPass) continue;
      const int k = static_cast<int>(shapes_.size());
      // shapes_ keeps the order of writing, which is what lets shapeIndex() return file numbers
      // rather than model numbers.
      shapes_.push_back(shape);
      std::string type = shapeTypeName(*shape);
      // The cap is recognised by address, not by name. If capShape_ is not among the model's
      // section shapes, capShapeIndex_ stays -1 and capLength_ stays 0.
      if (shape == capShape_) {
        capShapeIndex_ = k;
        // This also covers a cap that is only called a rectangle because shapeTypeName knows no
        // better type for it.
        if (type == "ShapeRectangle") type = "ShapeSlab";
      }
      xml_.openBlockWithInteger("Shape", k);
      xml_.writeLeaf("Type", type);
      xml_.writeLeaf("Name", shape->getName());
      writeShapeDimensions(*shape, type);
      xml_.closeBlock();
    }
  xml_.closeBlock();
}

// Writes the dimensions that belong to the type and, for the cap's own shape, also sets
// capLength_. The static casts rely on the type having come from shapeTypeName; a name chosen in
// any other way could cast to the wrong class.
void QuorvinCreator::writeShapeDimensions(const BaseShape& shape, const std::string& type) {
  const double f = lengthFactor_;
  double width = 0.0;
  if (type == "ShapeCircle") {
    xml_.writeReal("Diameter", static_cast<const CircleShape&>(shape).getDiameter() * f);
  } else if (type == "ShapeHexagon") {
    const auto& hexagon = static_cast<const HexagonShape&>(shape);
    xml_.writeReal("Width", hexagon.getWidth() * f);
    xml_.writeReal("Depth", hexagon.getDepth() * f);
    xml_.writeReal("Proj", hexagon.getProjection() * f);
    xml_.writeBool("Equilateral", false);
  } else if (type == "ShapeOblong") {
    const auto& oblong = static_cast<const OblongShape&>(shape);
    xml_.writeReal("Width", oblong.getWidth() * f);
    xml_.writeReal("Depth", oblong.getDepth() * f);
  } else if (type == "ShapeOctagon") {
    const auto& octagon = static_cast<const OctagonShape&>(shape);
    xml_.writeReal("Width", octagon.getWidth() * f);
    xml_.writeReal("Depth", octagon.getDepth() * f);
    xml_.writeReal("FillW", octagon.getFilletWidth() * f);
    xml_.writeReal("FillD", octagon.getFilletDepth() * f);
    xml_.writeBool("Equilateral", false);
  } else if (type == "ShapeRectangle" || type == "ShapeSlab") {
    bent_export::Rectangle rectangle;
    if (const auto* solid = dynamic_cast<const RectangleShape*>(&shape)) {
      rectangle = {solid->getWidth(), solid->getDepth()};
    } else {
      // Shapes without a width and depth of their own class are replaced by an equivalent
      // rectangle.
      rectangle = bent_export::equivalentRectangle(shape);
    }
    // The width is kept in internal units, because capLength_ is derived from it below and is
    // scaled only when it is written.
    width = rectangle.width;
    xml_.writeReal("Width", rectangle.width * f);
    xml_.writeReal("Depth", rectangle.depth * f);
  } else {
    // Only the box and the tee girder are left here. Index 0 means the top slab or the left side,
    // index 1 the bottom slab or the right side; the bottom slab, its fillets and the web slants
    // are written for a box alone.
    const auto& girder = static_cast<const GirderShape&>(shape);
    const bool box = type == "ShapeBoxGirder";
    width = girder.getWidth();
    xml_.writeReal("Width", girder.getWidth() * f);
    xml_.writeReal("Depth", girder.getDepth() * f);
    xml_.writeReal("TopSlabThick", girder.getSlabThick(0) * f);
    if (box) xml_.writeReal("BotSlabThick", girder.getSlabThick(1) * f);
    for (int side = 0; side < 2; ++side) {
      const std::string prefix = side == 0 ? "Lft" : "Rgt";
      xml_.writeReal(prefix + "OverhangWidth", girder.getOverhangWidth(side) * f);
      xml_.writeReal(prefix + "OverhangIthick", girder.getOverhangInsideThick(side) * f);
      xml_.writeReal(prefix + "OverhangOthick", girder.getOverhangOutsideThick(side) * f);
      if (box) xml_.writeReal(prefix + "Slant", girder.getSlantDimension(side) * f);
      xml_.writeReal(prefix + "ExtWebThick", girder.getExteriorWebThick(side) * f);
    }
    xml_.writeReal("TopFilletWidth", girder.getFilletWidth(0) * f);
    xml_.writeReal("TopFilletDepth", girder.getFilletDepth(0) * f);
    if (box) {
      xml_.writeReal("BotFilletWidth", girder.getFilletWidth(1) * f);
      xml_.writeReal("BotFilletDepth", girder.getFilletDepth(1) * f);
    }
    const int webType = girder.getInteriorWebType();
    xml_.writeLeaf("IntWebType", webType == 0   ? "equal"
                                 : webType == 1 ? "symmetric"
                                 : webType == 2 ? "individual"
                                                : "?");
    xml_.writeInteger("NumIntWebs", girder.getNumberOfInteriorWebs());
    xml_.writeReal("IntWebThickEqual", girder.getInteriorWebThickEqual() * f);
    xml_.writeReal("IntWebDistEqual", girder.getInteriorWebDistEqual() * f);
    // These are copies, so scaling them in place leaves the model's own values in internal units.
    std::vector<double> thicks = girder.getInteriorWebThicks();
    std::vector<double> dists = girder.getInteriorWebDists();
    for (double& v : thicks) v *= f;
    for (double& v : dists) v *= f;
    xml_.writeRealList("IntWebThicks", thicks);
    xml_.writeRealList("IntWebDists", dists);
  }
  // The cap runs along the skew, so it is longer than the section is wide: a width of 40 at 60
  // degrees gives 40 / 0.5 = 80. The four excluded types leave the local width at 0 and must not
  // set a length from it.
  if (&shape == capShape_ && type != "ShapeCircle" && type != "ShapeHexagon" && type != "ShapeOblong" &&
      type != "ShapeOctagon")
    capLength_ = width / skewCosine_;
}

namespace {

// Anything other than pin, roller or free is reported as fixed, including a type added later.
std::string horizontalCondition(int type) {
  switch (type) {
    case ConnectionHorz::PIN:
      return "pin";
    case ConnectionHorz::ROLLER:
      return "roller";
    case ConnectionHorz::FREE:
      return "free";
    default:
      return "fix";
  }
}

// Takes its list by value, so the caller's values stay unscaled and can be used again in internal
// units.
std::vector<double> scaled(std::vector<double> values, double factor) {
  for (double& v : values) v *= factor;
  return values;
}

}  // namespace

// Walks the spans outwards from the bent, first back and then ahead. Spans behind are inserted at
// the front and spans ahead are appended, so the lists run from the first span of the bridge to
// the last. With spans of 100 and 120 behind and 90 ahead, the lengths are 100, 120, 90,
// pierIndex_ is 2 and spanLengthBack_ is 120.
void QuorvinCreator::collectFrameData() {
  spanLengths_.clear();
  spanHinges_.clear();
  spanLengthBack_ = 0.0;
  spanLengthAhead_ = 0.0;
  frameLengthBack_ = 0.0;
  frameLengthAhead_ = 0.0;
  pierIndex_ = 0;
  firstAbutmentCondition_.clear();
  lastAbutmentCondition_.clear();
  BridgeModel* model = documentContext().bridgeModel();
  const BridgeConnectivity* links = model != nullptr ? model->getConnectivity() : nullptr;
  auto hingeOf = [](const Span& span) {
    // Only the first hinge of a span is passed on; -1 stands for a span without one.
    const std::vector<double> hinges = span.getHingeDistances();
    return hinges.empty() ? -1.0 : hinges.front();
  };
  const Span* back = links != nullptr ? links->getSpanBackOfSub(bent_) : nullptr;
  const Span* ahead = links != nullptr ? links->getSpanAhedOfSub(bent_) : nullptr;
  bool summing = true;
  // A span can be non-null only if links is, so the step to the next span needs no test of its
  // own.
  for (const Span* span = back; span != nullptr; span = links->getSpanBackOfSpan(span)) {
    const double hinge = hingeOf(*span);
    spanLengths_.insert(spanLengths_.begin(), span->getLength());
    spanHinges_.insert(spanHinges_.begin(), hinge);
    if (pierIndex_++ == 0) spanLengthBack_ = span->getLength();
    if (!summing) continue;
    if (hinge >= 0.0) {
      // The hinge distance counts from the back end of the span, so the frame behind the bent gets
      // the part beyond the hinge: a hinge at 30 in a span of 120 adds 90. The walk goes on
      // afterwards, because the lists still need the remaining spans.
      frameLengthBack_ += span->getLength() - hinge;
      summing = false;
    } else {
      frameLengthBack_ += span->getLength();
    }
  }
  summing = true;
  bool first = true;
  for (const Span* span = ahead; span != nullptr; span = links->getSpanAhedOfSpan(span)) {
    const double hinge = hingeOf(*span);
    spanLengths_.push_back(span->getLength());
    spanHinges_.push_back(hinge);
    if (first) spanLengthAhead_ = span->getLength();
    first = false;
    if (!summing) continue;
    if (hinge >= 0.0) {
      // Ahead of the bent the near part is the one up to the hinge, so a hinge at 30 adds just 30
      // and ends the sum.
      frameLengthAhead_ += hinge;
      summing = false;
    } else {
      frameLengthAhead_ += span->getLength();
    }
  }
  // Up to here the values are in internal units, from here on in the user's. writeDeck and
  // writeFrame therefore write them without a factor, and scaling them there would convert them
  // twice.
  for (double& length : spanLengths_) length *= lengthFactor_;
  // The marker -1 must survive unscaled; a factor of 12 would turn it into -12.
  for (double& hinge : spanHinges_)
    if (hinge > 0.0) hinge *= lengthFactor_;
  spanLengthBack_ *= lengthFactor_;
  spanLengthAhead_ *= lengthFactor_;
  frameLengthBack_ *= lengthFactor_;
  frameLengthAhead_ *= lengthFactor_;

  // Looks in materials_, so writeMaterials must have run. Either span may be null at an end of the
  // bridge, and a negative result is treated later as no concrete.
  concreteIndex_ = bent_export::capConcreteIndex(materials_, bent_export::deckConcrete(back, ahead));

  if (links != nullptr) {
    // Without connectivity both conditions stay empty. A jointed first substructure is described
    // by its connection ahead, where the bridge begins; otherwise its back connection is used.
    if (const Substructure* firstSub = links->getFirstSubstructure())
      firstAbutmentCondition_ =
          horizontalCondition(firstSub->isJointed() ? firstSub->getConnectionAhed().getConnectionType()
                                                    : firstSub->getConnectionBack().getConnectionType());
    if (const Substructure* lastSub = links->getLastSubstructure())
      lastAbutmentCondition_ = horizontalCondition(lastSub->getConnectionBack().getConnectionType());
  }
}

// Describes the top and the underside of the cap as lines along its length, and from the underside
// works out the cap weight that writeLoadReactions takes off the dead load. The top is flat at
// height 0; the underside starts at bottomShift below it.
void QuorvinCreator::writeSurfaceProfiles() {
  std::vector<double> topX{0.0, 0.0};
  std::vector<double> topY{0.0, 0.0};
  double bottomShift = 0.0;
  std::vector<double> bottomX;
  std::vector<double> bottomY;
  // The cap's own section: the model's first shape may be a column's.
  const BaseShape& deck = *capShape_;
  if (const auto* boxShape = dynamic_cast<const BoxGirderShape*>(&deck)) {
    const GirderShape& box = *boxShape;
    const double w = box.getWidth();
    const double d = box.getDepth();
    const double owl = box.getOverhangWidth(0);
    const double owr = box.getOverhangWidth(1);
    const double oil = box.getOverhangInsideThick(0);
    const double oir = box.getOverhangInsideThick(1);
    const double ool = box.getOverhangOutsideThick(0);
    const double oor = box.getOverhangOutsideThick(1);
    const double sl = box.getSlantDimension(0);
    const double sr = box.getSlantDimension(1);
    bottomShift = -ool;
    // The x values are distances from the left edge, but each y is the change from the point
    // before. With an outer thickness of 0.5, an inner one of 1 and a depth of 6, the line starts
    // at -0.5 and steps by -0.5 and then -5, reaching -1 and -6.
    auto point = [&](double x, double y) {
      bottomX.push_back(x);
      bottomY.push_back(y);
    };
    point(0.0, 0.0);
    if (owl > 0.0) point(owl, ool - oil);
    point(owl + sl, oil - d);
    point(w - owr - sr, 0.0);
    point(w - owr, d - oir);
    if (owr > 0.0) point(w, oir - oor);
  } else {
    // Any other section has a level underside, at the full depth given by the centroid's distances
    // to top and bottom.
    const SectionProperties p = deck.getSectionProperties(true);
    bottomShift = -(p.CG2top + p.CG2bottom);
    bottomX = {0.0, 0.0};
    bottomY = {0.0, 0.0};
  }
  // Dividing by the cosine stretches the section's width to the skewed cap. The last point is then
  // set to capLength_ itself, so both profiles end at the same place whatever the rounding; for
  // the flat profiles this is also what gives the second point its position.
  for (std::vector<double>* xs : {&topX, &bottomX}) {
    for (double& x : *xs) x /= skewCosine_;
    xs->back() = capLength_;
  }

  capWeight_ = 0.0;
  if (removeCapWeight_) {
    // With no concrete there is no unit weight to use, so the weight stays 0 and the reaction is
    // written in full.
    if (concreteIndex_ < 0) {
      reportMessage(
          "The model has no concrete material; the cap weight was not removed from the dead-load reaction.");
    } else {
      // Adds up trapezoids between neighbouring points, turning the y steps back into depths. A
      // level cap 40 long and 5 deep gives an area of 200; with a cap width of 4 and a unit weight
      // of 0.15 the weight is 120. All of this is in internal units, as the reaction it is
      // subtracted from is.
      double depth = -bottomShift;
      double area = 0.0;
      for (std::size_t i = 1; i < bottomX.size(); ++i) {
        const double next = depth - bottomY[i];
        area += (bottomX[i] - bottomX[i - 1]) * (depth + next) / 2.0;
        depth = next;
      }
      capWeight_ = materials_[static_cast<std::size_t>(concreteIndex_)]->getUnitWeight() * area * capWidth_;
    }
  }

  xml_.openBlock("SurfaceProfileT");
  xml_.writeReal("ShiftY", 0.0);
  xml_.writeReal("Length", capLength_ * lengthFactor_);
  xml_.writeRealList("LocalX", scaled(topX, lengthFactor_));
  xml_.writeRealList("LocalY", scaled(topY, lengthFactor_));
  xml_.closeBlock();
  xml_.openBlock("SurfaceProfileB");
  xml_.writeReal("ShiftY", bottomShift * lengthFactor_);
  xml_.writeReal("Length", capLength_ * lengthFactor_);
  xml_.writeRealList("LocalX", scaled(bottomX, lengthFactor_));
  xml_.writeRealList("LocalY", scaled(bottomY, lengthFactor_));
  xml_.closeBlock();
}

// The depth comes from the cap's section and is written for both sides alike. The span and frame
// lengths were already converted in collectFrameData; a side without a span has a length of 0,
// which is still written.
void QuorvinCreator::writeDeck() {
  const SectionProperties p = capShape_->getSectionProperties(true);
  const double depth = (p.CG2top + p.CG2bottom) * lengthFactor_;
  xml_.openBlock("Deck");
  xml_.writeReal("SuperDepthA", depth);
  xml_.writeReal("SuperDepthB", depth);
  if (spanLengthAhead_ >= 0.0) xml_.writeReal("SpanLengthA", spanLengthAhead_);
  if (spanLengthBack_ >= 0.0) xml_.writeReal("SpanLengthB", spanLengthBack_);
  xml_.writeReal("ExposedFaceA", depth);
  xml_.writeReal("ExposedFaceB", depth);
  if (frameLengthAhead_ >= 0.0) xml_.writeReal("FrameLengthA", frameLengthAhead_);
  if (frameLengthBack_ >= 0.0) xml_.writeReal("FrameLengthB", frameLengthBack_);
  // The model holds no count of fixed supports.
  xml_.writeInteger("FixSupports", 0);
  xml_.closeBlock();
}

// Material and shape are given by their numbers in PierMaterials and PierShapes, so both blocks
// must have been written before.
void QuorvinCreator::writeCap() {
  xml_.openBlock("Cap");
  xml_.writeInteger("Concrete", concreteIndex_);
  xml_.writeInteger("Rebar", rebarIndex_);
  xml_.writeReal("Length", capLength_ * lengthFactor_);
  xml_.writeReal("TopWidth", capWidth_ * lengthFactor_);
  xml_.writeReal("BotWidth", 0.0);
  xml_.writeReal("WebWidth", 0.0);
  xml_.writeReal("TopThick", 0.0);
  xml_.writeReal("BotThick", 0.0);
  xml_.writeLeaf("ShapeType", "ShapeRectangle");
  xml_.writeInteger("IntegShape", capShapeIndex_);
  xml_.closeBlock();
}

void QuorvinCreator::writeColumns() {
  const std::vector<Column*> columns = bent_->getColumns();
  xml_.openBlockWithInteger("Columns", static_cast<int>(columns.size()));
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const Column& column = *columns[i];
    const double height = column.getHeight();
    xml_.openBlockWithInteger("Column", static_cast<int>(i));
    int concrete = -1;
    // Without any concrete the peer gets none rather than the column's steel.
    if (concreteIndex_ >= 0)
      for (const BaseMaterial* material : column.getMaterials(true))
        if (const int at = materialIndex(material); at >= 0) {
          // The first of the column's materials that is also in the exported list is taken, and
          // the search stops there.
          concrete = at;
          break;
        }
    xml_.writeInteger("Concrete", concrete);
    xml_.writeInteger("Rebar", rebarIndex_);
    std::vector<int> shapeIndices;
    // A shape that was not exported is listed as -1, so the list keeps one entry for each of the
    // column's shapes.
    for (const BaseShape* shape : column.getSectionShapes(true)) shapeIndices.push_back(shapeIndex(shape));
    xml_.writeIntegerList("Shapes", shapeIndices);
    std::vector<double> dists = column.getSectionDistances(true);
    // The last distance is written as 0 whatever the model holds: 10, 20 becomes 10, 0. The test
    // guards back() against an empty list.
    if (!dists.empty()) dists.back() = 0.0;
    xml_.writeRealList("ShapeDists", scaled(dists, lengthFactor_));
    xml_.writeReal("Length", height * lengthFactor_);
    xml_.writeReal("Rotation", column.getRotation() * angleFactor_);
    const int bottom = column.getConnectionBottom().getConnectionType();
    // A pin or a free end counts as pinned in both directions. A pinned wall is pinned
    // longitudinally but fixed transversely, which is why it is tested apart in the line for
    // BotLongBC.
    const bool pinned = bottom == ConnectionVert::PIN || bottom == ConnectionVert::FREE;
    xml_.writeLeaf("TopLongBC", "fix");
    xml_.writeLeaf("BotLongBC", pinned || bottom == ConnectionVert::PIN_WALL ? "pin" : "fix");
    xml_.writeLeaf("TopTranBC", "fix");
    xml_.writeLeaf("BotTranBC", pinned ? "pin" : "fix");
    // At least one is written, even if the model asks for none.
    xml_.writeInteger("EqualPOIs", std::max(column.getEvenResults(), 1));
    std::vector<double> points;
    // Points at the two ends or outside the column are dropped. The comparison is made before
    // scaling because height is in internal units.
    for (double d : column.getResultDistances(true))
      if (d > 0.0 && d < height) points.push_back(d * lengthFactor_);
    xml_.writeRealList("UserPOIs", points);
    std::vector<Point3D> offsets;
    // The offset's x is its position along the column. The small tolerance also drops offsets that
    // lie at an end apart from rounding.
    for (const Point3D& offset : column.getOffsets(true))
      if (offset.getX() > 1e-6 && offset.getX() < height - 1e-6) offsets.push_back(offset);
    if (!offsets.empty()) {
      xml_.openBlockWithInteger("Offsets", static_cast<int>(offsets.size()));
      for (std::size_t j = 0; j < offsets.size(); ++j) {
        xml_.openBlockWithInteger("Offset", static_cast<int>(j));
        // The axes are exchanged: the model's x runs along the column, while the file has Y there.
        // An offset of (10, 2, 3) is written as X 3, Y 10, Z -2, before the length factor.
        xml_.writeReal("X", offsets[j].getZ() * lengthFactor_);
        xml_.writeReal("Y", offsets[j].getX() * lengthFactor_);
        xml_.writeReal("Z", -offsets[j].getY() * lengthFactor_);
        xml_.closeBlock();
      }
      xml_.closeBlock();
    }
    xml_.openBlock("Slenderness");
    xml_.writeReal("EffLengthLong", 0.65);
    // Several columns brace each other through the cap and get 0.65 in the transverse direction; a
    // single column stands like a cantilever and gets 2.0.
    xml_.writeReal("EffLengthTran", columns.size() > 1 ? 0.65 : 2.0);
    xml_.writeBool("AxialAdjust", false);
    xml_.writeReal("AxialFactor", 0.0);
    xml_.closeBlock();
    xml_.closeBlock();
  }
  xml_.closeBlock();
}

// Writes what collectFrameData has gathered, already in the user's units and with -1 for spans
// without a hinge.
void QuorvinCreator::writeFrame() {
  xml_.openBlock("XFbridge");
  xml_.writeRealList("SpanLengths", spanLengths_);
  xml_.writeRealList("SpanHinges", spanHinges_);
  xml_.writeInteger("PierIndex", pierIndex_);
  xml_.writeLeaf("FirstAbutBC", firstAbutmentCondition_);
  xml_.writeLeaf("LastAbutBC", lastAbutmentCondition_);
  xml_.closeBlock();
}

void QuorvinCreator::writePierLinkage() {
  std::vector<double> locations;
  for (double d : bent_->getColumnDistances())
    locations.push_back((d + bent_->getReferenceDistance() + capLength_ / 2.0) * lengthFactor_);
  xml_.openBlock("PierLinkage");
  xml_.writeRealList("ColumnLocations", locations);
  xml_.closeBlock();
}

// ---- Loads.

void QuorvinCreator::writePierLoads() {
  if (!stageReached(AnalysisStage::unfactor)) return;
  const LoadManager* loads = documentContext().loadManager();
  if (loads == nullptr) return;
  const bool dead = loads->isLoadTypeActive(LoadType::kDeadLoad, -1);
  const bool added = loads->isLoadTypeActive(LoadType::kAddedDeadLoad, -1);
  // An active live load is not enough: at least one vehicle, user truck or user lane must have
  // been collected.
  const bool live = loads->isLoadTypeActive(LoadType::kLiveLoad, -1) &&
                    !(live_.vehicles.empty() && live_.userTrucks.empty() && live_.userLanes.empty());
  // Prestress needs one stage more than the other loads, so it can be missing from a file that has
  // the dead loads.
  const bool prestress = loads->isLoadTypeActive(LoadType::kPrestress, -1) && stageReached(AnalysisStage::pjack);
  if (!dead && !added && !live && !prestress) return;
  xml_.openBlock("PierLoads");
  if (dead) writeLoadReactions("DeadLoad");
  if (added) writeLoadReactions("AdditionalDeadLoad");
  if (live) {
    writeLiveLoadInfo();
    writeTrucks();
    writeLanes();
    writeVehicles();
    writeLiveLoadReactions();
  }
  if (prestress) writeLoadReactions("PrestressLoad");
  xml_.closeBlock();
}

// The name passed in selects the load and also becomes the tag, so it must match exactly; any name
// other than the two dead loads is handled as prestress. If no reactions are found, nothing is
// written for the load.
void QuorvinCreator::writeLoadReactions(const std::string& load) {
  const bool deadLoad = load == "DeadLoad";
  const int kind = deadLoad                       ? ReactionLoad::dead
                   : load == "AdditionalDeadLoad" ? ReactionLoad::addedDead
                                                  : ReactionLoad::prestress;
  const int code = deadLoad                          ? LoadType::kDeadLoad
                   : kind == ReactionLoad::addedDead ? LoadType::kAddedDeadLoad
                                                     : LoadType::kPrestress;
  // Dead load is asked for in its final state, while the other two have no sub-index and use -1.
  const int index = deadLoad ? LoadType::kFinalDeadLoad : -1;
  const UnfactoredReac* reactions = bent_export::requestReactions(
      *bent_, kind, index, LoadType::makeGenericName(code, index), reportedMissing_);
  if (reactions == nullptr) return;
  // Six components are read by fixed index below, so the lists are brought back to that length
  // whatever getReactions leaves in them.
  std::vector<double> top(6, 0.0);
  std::vector<double> bottom(6, 0.0);
  reactions->getReactions(ColumnEnd::Top, top);
  reactions->getReactions(ColumnEnd::Bottom, bottom);
  top.resize(6, 0.0);
  bottom.resize(6, 0.0);
  bent_export::rotateComponents6(top, skewAngle_);
  bent_export::rotateComponents6(bottom, skewAngle_);
  // The sign of the axial component is reversed, and the cap weight comes off for the dead load
  // alone. An axial value of -500 with a cap weight of 120 gives a reaction of 380.
  double r = -top[0];
  if (deadLoad && removeCapWeight_) r -= capWeight_;

  xml_.openBlock(load);
  const bool girders = girderCount_ >= 1;
  xml_.writeLeaf("CalcMethod", girders ? "girder" : "cap");
  if (girders) {
    xml_.openBlockWithInteger("GirderLines", 1);
    xml_.openBlockWithInteger("Line", 0);
    xml_.writeLeaf("GirderLine", "cont");
    // The reaction is shared equally: 380 on four girders gives 95 each. The division is reached
    // only with at least one girder, and BentReac below still holds the whole sum.
    xml_.writeRealList("Reactions", std::vector<double>(static_cast<std::size_t>(girderCount_),
                                                        r / girderCount_ * forceFactor_));
    xml_.closeBlock();
    xml_.closeBlock();
  }
  xml_.writeReal("BentReac", r * forceFactor_);
  const int columns = bent_->getNumColumns();
  // All columns take part, numbered from 0 as in the Columns block, each with a factor of 1.0.
  std::vector<int> numbers;
  for (int c = 0; c < columns; ++c) numbers.push_back(c);
  xml_.openBlock("LSA");
  xml_.writeLeaf("DistribType", deadLoad ? "axial" : "dead");
  xml_.writeIntegerList("DistribCols", numbers);
  xml_.writeRealList("DistribFacs", std::vector<double>(static_cast<std::size_t>(columns), 1.0));
  xml_.writeRealList("LSAdists", {-1.0, -1.0});
  // Each pair is given bottom first, then top. Components 1 and 5 are the longitudinal shear and
  // moment, 2 and 4 the transverse ones; the signs of 1 and 4 are reversed for the file. Shears
  // and moments need different factors, so the two must not be mixed up.
  xml_.writeRealList("LongMoments", {bottom[5] * momentFactor_, top[5] * momentFactor_});
  xml_.writeRealList("LongShears", {-bottom[1] * forceFactor_, -top[1] * forceFactor_});
  xml_.writeRealList("TranMoments", {-bottom[4] * momentFactor_, -top[4] * momentFactor_});
  xml_.writeRealList("TranShears", {bottom[2] * forceFactor_, top[2] * forceFactor_});
  xml_.closeBlock();
  xml_.closeBlock();
}

void QuorvinCreator::writeLiveLoadInfo() {
  xml_.openBlock("LiveLoadInfo");
  xml_.writeLeaf("LLreactionType", "computed");
  xml_.writeLeaf("LLtruckDistrib", "conc");
  xml_.writeReal("CurveRadius", curveRadius_);
  xml_.openBlock("Override");
  xml_.closeBlock();
  xml_.closeBlock();
}

// A truck's position in userTrucks is its number in the file, and the envelopes in writeVehicles
// refer to it by that number.
void QuorvinCreator::writeTrucks() {
  if (live_.userTrucks.empty()) return;
  xml_.openBlockWithInteger("LiveLoadTrucks", static_cast<int>(live_.userTrucks.size()));
  for (std::size_t i = 0; i < live_.userTrucks.size(); ++i) {
    const LongTruck& truck = *live_.userTrucks[i];
    xml_.openBlockWithInteger("Truck", static_cast<int>(i));
    xml_.writeLeaf("Name", truck.getName());
    xml_.writeBool("IsSpec", false);
    xml_.writeBool("Exclusive", truck.isExclusiveSpan());
    const int sets = truck.getNumAxleSets();
    if (sets > 0) {
      xml_.openBlockWithInteger("AxleSets", sets);
      for (int j = 0; j < sets; ++j) {
        xml_.openBlockWithInteger("AxleSet", j);
        if (j >= 1) {
          // The spacing before set j is the model's range after its set j (numbered from 1).
          const double minimum = truck.getMinSpacing(j);
          const double maximum = truck.getMaxSpacing(j);
          // Only positive spacings are lengths to convert; zero and negative values pass through
          // unchanged.
          xml_.writeReal("MinSpacing", minimum > 0.0 ? minimum * lengthFactor_ : minimum);
          xml_.writeReal("MaxSpacing", maximum > 0.0 ? maximum * lengthFactor_ : maximum);
        }
        xml_.writeRealList("AxleWeights", scaled(truck.getAxleWeights(j + 1), forceFactor_));
        const std::vector<double> positions = truck.getAxlePositions(j + 1);
        std::vector<double> spacings;
        // Turns axle positions into gaps, front to back: 28, 14, 0 gives 14, 14. Writing the bound
        // as m + 1 keeps an empty list from wrapping around to a huge count.
        for (std::size_t m = 0; m + 1 < positions.size(); ++m)
          spacings.push_back((positions[m] - positions[m + 1]) * lengthFactor_);
        xml_.writeRealList("AxleSpacings", spacings);
        xml_.closeBlock();
      }
      xml_.closeBlock();
    }
    xml_.closeBlock();
  }
  xml_.closeBlock();
}

// Numbered like the trucks, by position in userLanes.
void QuorvinCreator::writeLanes() {
  if (live_.userLanes.empty()) return;
  xml_.openBlockWithInteger("LiveLoadLanes", static_cast<int>(live_.userLanes.size()));
  for (std::size_t i = 0; i < live_.userLanes.size(); ++i) {
    const LaneLoad& lane = *live_.userLanes[i];
    xml_.openBlockWithInteger("Lane", static_cast<int>(i));
    xml_.writeLeaf("Name", lane.getName());
    xml_.writeBool("IsSpec", false);
    xml_.writeReal("LaneLoad", lane.getLaneLoadValue() * forcePerLengthFactor());
    xml_.closeBlock();
  }
  xml_.closeBlock();
}

// Writes each vehicle with the envelopes selected for it. A vehicle's position here is the number
// that writeLiveLoadReactions uses to refer back to it.
void QuorvinCreator::writeVehicles() {
  if (live_.vehicles.empty()) return;
  const Specification* specification = documentContext().specification();
  xml_.openBlockWithInteger("LiveLoadVehicles", static_cast<int>(live_.vehicles.size()));
  for (std::size_t i = 0; i < live_.vehicles.size(); ++i) {
    const LiveLoadVehicle& vehicle = *live_.vehicles[i];
    xml_.openBlockWithInteger("Vehicle", static_cast<int>(i));
    std::string name = vehicle.getName();
    // Two names are exchanged for longer ones and three categories are put in lower case;
    // everything else is written as the model has it.
    if (name == "LRFD Design Vehicle") name = "LRFD HL-93 Design Vehicle";
    if (name == "LRFD Permit Vehicle") name = "LRFD DV Permit Vehicle";
    xml_.writeLeaf("Name", name);
    std::string category = vehicle.getVehicleCategory();
    if (category == "DESIGN") category = "design";
    if (category == "PERMIT") category = "permit";
    if (category == "FATIGUE") category = "fatigue";
    xml_.writeLeaf("Category", category);
    std::vector<char> tags;
    int riderLane = -1;
    // writeLiveLoadReactions makes the same selection for the same vehicle, so that envelope j
    // means the same entry in both blocks. A change to the selection must be made in both places.
    const std::vector<int> entries = bent_export::selectEnvelopeEntries(vehicle, live_, tags, riderLane);
    if (!entries.empty()) {
      xml_.openBlockWithInteger("Envelopes", static_cast<int>(entries.size()));
      for (std::size_t j = 0; j < entries.size(); ++j) {
        const int e = entries[j];
        const LongTruck* truck = vehicle.getLongTruck(e);
        const LaneLoad* lane = vehicle.getLaneLoad(e);
        const bool specTruck =
            truck != nullptr && specification != nullptr && specification->isSpecTruck(truck);
        const bool specLane = lane != nullptr && specification != nullptr && specification->isSpecLane(lane);
        xml_.openBlockWithInteger("Envelope", static_cast<int>(j));
        // A truck or lane of the specification is given by name, with -1 as its number; one of the
        // user's has an empty name and its position in the list. Both are written in every case,
        // so the reader finds the same fields in each envelope.
        xml_.writeLeaf("SpecTruck", specTruck ? truck->getName() : std::string());
        xml_.writeLeaf("SpecLane", specLane ? lane->getName() : std::string());
        const auto truckAt = std::find(live_.userTrucks.begin(), live_.userTrucks.end(), truck);
        const auto laneAt = std::find(live_.userLanes.begin(), live_.userLanes.end(), lane);
        xml_.writeInteger("Truck", truck == nullptr || specTruck || truckAt == live_.userTrucks.end()
                                       ? -1
                                       : static_cast<int>(truckAt - live_.userTrucks.begin()));
        xml_.writeInteger("Lane", lane == nullptr || specLane || laneAt == live_.userLanes.end()
                                      ? -1
                                      : static_cast<int>(laneAt - live_.userLanes.begin()));
        xml_.writeBool("NeglectAxles", vehicle.getNeglectAxles(e));
        xml_.writeBool("TruckImpact", vehicle.getImpactOnTruck(e));
        xml_.writeBool("LaneImpact", vehicle.getImpactOnLane(e));
        // Lists the effects the entry applies to; an entry that applies to none gets an empty
        // list.
        std::vector<std::string> applies;
        if (vehicle.getApplyToPosMom(e)) applies.push_back("M+");
        if (vehicle.getApplyToNegMom(e)) applies.push_back("M-");
        if (vehicle.getApplyToShear(e)) applies.push_back("V");
        if (vehicle.getApplyToIntReac(e)) applies.push_back("R");
        xml_.writeTextList("SpecialApplic", applies);
        xml_.closeBlock();
      }
      xml_.closeBlock();
    }
    xml_.closeBlock();
  }
  xml_.closeBlock();
}

// Writes the live-load reactions of each vehicle, envelope by envelope. A vehicle without usable
// results still gets its block and number, so the count in the opening line stays right.
void QuorvinCreator::writeLiveLoadReactions() {
  if (live_.vehicles.empty()) return;
  const std::vector<bent_export::ColumnCase> cases =
      bent_export::columnCases(documentContext().loadManager());
  // Skew and factors go along with each computation, and writeReactionRows then writes the values
  // without scaling them again.
  const bent_export::Conversion conversion{skewAngle_, forceFactor_, momentFactor_};
  xml_.openBlockWithInteger("LiveLoadReacLSAs", static_cast<int>(live_.vehicles.size()));
  for (std::size_t i = 0; i < live_.vehicles.size(); ++i) {
    const LiveLoadVehicle& vehicle = *live_.vehicles[i];
    xml_.openBlockWithInteger("ReacLSA", static_cast<int>(i));
    xml_.writeInteger("Vehicle", static_cast<int>(i));
    // vehicleIndices runs parallel to vehicles and gives the index used for the request. The cast
    // gives null both for missing reactions and for reactions of another class, and either way the
    // envelopes are skipped.
    const auto* reactions = dynamic_cast<const UnfactReacLive*>(bent_export::requestReactions(
        *bent_, ReactionLoad::live, live_.vehicleIndices[i], vehicle.getName(), reportedMissing_));
    std::vector<char> tags;
    int riderLane = -1;
    const std::vector<int> entries = bent_export::selectEnvelopeEntries(vehicle, live_, tags, riderLane);
    if (reactions != nullptr && !entries.empty()) {
      // Each vehicle starts from nothing: no value of another vehicle may stand for its own.
      bent_export::EntrySets sets;
      xml_.openBlockWithInteger("Envelopes", static_cast<int>(entries.size()));
      for (std::size_t j = 0; j < entries.size(); ++j) {
        const int e = entries[j];
        const std::string truckName = bent_export::truckName(vehicle, e);
        const std::string laneName = bent_export::laneName(vehicle, e);
        xml_.openBlockWithInteger("Envelope", static_cast<int>(j));
        xml_.writeLeaf("TruckName", truckName);
        xml_.writeLeaf("LaneName", laneName);
        bent_export::computeEntrySets(vehicle, *reactions, e, tags, riderLane, cases, conversion, sets);
        // An entry may have a truck, a lane or both; the part whose name is empty has no rows.
        if (!truckName.empty()) writeReactionRows("TruckLSAs", sets.truck);
        if (!laneName.empty()) writeReactionRows("LaneLSAs", sets.lane);
        xml_.closeBlock();
      }
      xml_.closeBlock();
    }
    xml_.closeBlock();
  }
  xml_.closeBlock();
}

void QuorvinCreator::writeReactionRows(const std::string& tag,
                                       const std::array<bent_export::ReactionSet, 2>& rows) {
  // The order of these names must match the order of the lists in values, since the two are paired
  // by index alone.
  static const char* const kLists[5] = {"Axial", "LongM", "LongV", "TranM", "TranV"};
  xml_.openBlockWithInteger(tag, 2);
  for (std::size_t k = 0; k < 2; ++k) {
    xml_.openBlockWithInteger("LSA", static_cast<int>(k));
    // The same -1 is written for both rows here as in LSAdists for the other loads.
    xml_.writeReal("Dist", -1.0);
    for (std::size_t list = 0; list < 5; ++list)
      xml_.writeRealList(kLists[list],
                         std::vector<double>(rows[k].values[list].begin(), rows[k].values[list].end()));
    xml_.closeBlock();
  }
  xml_.closeBlock();
}

// Compares addresses, so an equal material held in another object is not found. The result is the
// number in PierMaterials, or -1.
int QuorvinCreator::materialIndex(const BaseMaterial* material) const {
  const auto found = std::find(materials_.begin(), materials_.end(), material);
  return found == materials_.end() ? -1 : static_cast<int>(found - materials_.begin());
}

int QuorvinCreator::shapeIndex(const BaseShape* shape) const {
  const auto found = std::find(shapes_.begin(), shapes_.end(), shape);
  return found == shapes_.end() ? -1 : static_cast<int>(found - shapes_.begin());
}

// Expects a creator on which setup() has been called. With any error it throws before the file is
// opened for saving, so a file already at that path is left alone.
void writeQuorvinFile(const std::string& path, QuorvinCreator& creator) {
  std::vector<std::string> lines;
  creator.write(lines);
  if (!creator.getErrors().empty()) {
    std::string text;
    // The separator is added only between messages, so the text neither starts nor ends with a
    // line break.
    for (const std::string& error : creator.getErrors()) text += (text.empty() ? "" : "\r\n") + error;
    throw MsgErrException(UserMessage{text, true});
  }
  bent_export::saveBentFile(path, lines, bent_export::FileEncoding::utf8);
}
