#include "exchange/QuorvinCreator.h"

#include <algorithm>
#include <cmath>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "core/XMLTextCodec.h"
#include "loads/LoadManager.h"
#include "model/Bent.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/GeneralData.h"
#include "model/GeneralDataMisc.h"
#include "sections/BaseMaterial.h"
#include "sections/BaseShape.h"
#include "sections/ConcreteMaterial.h"
#include "sections/GirderShape.h"
#include "sections/PrestressMaterial.h"
#include "sections/SolidShapes.h"
#include "sections/SteelMaterial.h"
#include "spec/Specification.h"
#include "units/UnitConverter.h"

namespace {

[[noreturn]] void refuse(const std::string& text) {
  throw MsgErrException(UserMessage{text, true});
}

BridgeModelInput& modelInput() {
  BridgeModel* model = documentContext().bridgeModel();
  if (model == nullptr || model->getModelInput() == nullptr) refuse("There is no bridge model to export");
  return *model->getModelInput();
}

// The factor from internal units to the user's unit of the quantity.
double userFactor(const std::string& key) {
  return unitConverter.fromInternal(1.0, unitConverter.getUserUnitSymbol(key));
}

// One line of escaped text: a line break would split the element over lines the peer reads one
// by one.
std::string textValue(const std::string& text) {
  std::string flat = text;
  std::replace(flat.begin(), flat.end(), '\r', ' ');
  std::replace(flat.begin(), flat.end(), '\n', ' ');
  return escapeXmlText(flat);
}

std::string shapeTypeName(const std::string& className) {
  if (className == "BoxGirder") return "ShapeBoxGirder";
  if (className == "TGirder") return "ShapeTeeGirder";
  if (className == "Rectangle") return "ShapeRectangle";
  if (className == "Circle") return "ShapeCircle";
  if (className == "Oblong") return "ShapeOblong";
  if (className == "Octagon") return "ShapeOctagon";
  if (className == "Hexagon") return "ShapeHexagon";
  return "ShapeRectangle";
}

}  // namespace

QuorvinCreator::QuorvinCreator() {
  lengthFactor_ = userFactor("major_length");
  angleFactor_ = userFactor("angle");
  forceFactor_ = userFactor("force");
  momentFactor_ = forceFactor_ * lengthFactor_;
}

QuorvinCreator::~QuorvinCreator() = default;

void QuorvinCreator::setup(Bent* bent, BaseShape* capShape, double capWidth, bool removeCapWeight,
                           double skewAngle) {
  (void)skewAngle;
  if (bent == nullptr) refuse("No bent was chosen for the Quorvin file");
  if (capShape == nullptr) refuse("No cap section was chosen for the Quorvin file");
  if (!(std::isfinite(capWidth) && capWidth > 0.0))
    refuse("The cap width of the Quorvin file must be a positive number");
  bent_ = bent;
  capShape_ = capShape;
  capWidth_ = capWidth;
  removeCapWeight_ = removeCapWeight;
  skewCosine_ = 1.0;
  skewAngle_ = bent->getSkewAngle();
  if (skewAngle_ != 0.0) skewCosine_ = std::cos(unitConverter.fromInternal(skewAngle_, "rad"));
  girderCount_ = 0;
  if (capShape->getClassName() == "BoxGirder")
    girderCount_ = static_cast<const GirderShape*>(capShape)->getNumberOfInteriorWebs() + 2;
}

std::string QuorvinCreator::unitName(const std::string& symbol) {
  if (symbol == "\u00b0") return "deg";
  if (symbol == "\u00b0F") return "oF";
  if (symbol == "\u00b0C") return "oC";
  return symbol;
}

// ---- The line writer.

void QuorvinLineWriter::openBlock(const std::string& tag) {
  lines_.push_back(indentation_ + "<" + tag + ">");
  openTags_.push_back(tag);
  indentation_ += indentUnit_;
}

void QuorvinLineWriter::openBlockWithInteger(const std::string& tag, int n) {
  lines_.push_back(indentation_ + "<" + tag + ">" + intToString(n));
  openTags_.push_back(tag);
  indentation_ += indentUnit_;
}

void QuorvinLineWriter::closeBlock() {
  if (openTags_.empty()) return;
  indentation_.erase(0, std::min(indentation_.size(), indentUnit_.size()));
  lines_.push_back(indentation_ + "</" + openTags_.back() + ">");
  openTags_.pop_back();
}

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

void QuorvinLineWriter::writeTextList(const std::string& tag, const std::vector<std::string>& items) {
  lines_.push_back(indentation_ + "<" + tag + ">" + intToString(static_cast<long long>(items.size())));
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string vec = "vec" + intToString(static_cast<long long>(i));
    lines_.push_back(indentation_ + indentUnit_ + "<" + vec + ">" + items[i] + "</" + vec + ">");
  }
  lines_.push_back(indentation_ + "</" + tag + ">");
}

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

void QuorvinLineWriter::clear() {
  lines_.clear();
  openTags_.clear();
  indentation_.clear();
}

std::string QuorvinLineWriter::escapedText(const std::string& text) {
  return textValue(text);
}

void QuorvinCreator::reportBlockError(const std::string& block) {
  errors_.push_back("Unable to write the " + block + " data block.");
}

// ---- The file.

void QuorvinCreator::write(std::vector<std::string>& out) {
  if (bent_ == nullptr || capShape_ == nullptr) refuse("The Quorvin file was not set up");
  xml_.clear();
  errors_.clear();
  capLength_ = 0.0;
  capWeight_ = 0.0;
  rebarIndex_ = -1;
  concreteIndex_ = -1;
  capShapeIndex_ = -1;
  collectLiveLoadData();
  if (!errors_.empty()) return;
  xml_.addLine("<?xml version='1.0'?>");
  xml_.openBlock("Quorvin");
  xml_.writeInteger("FileIOVersion", 1);
  writeProgramInfo();
  writePierModel();
  xml_.closeBlock();
  // Any block may report an error; a file missing a block must not pass for a whole one.
  if (!errors_.empty()) return;
  out = xml_.lines();
}

void QuorvinCreator::collectLiveLoadData() {
  extraRebar_.reset();
  materials_.clear();
  shapes_.clear();
  live_ = bent_export::collectLiveLoadData(documentContext().loadManager(), documentContext().specification());
  curveRadius_ = 0.0;
}

void QuorvinCreator::writeProgramInfo() {
  const BridgeModelInput& input = modelInput();
  if (const GeneralDataMisc* misc = input.getGeneralDataMisc(); misc != nullptr && misc->getSpecStraight() != 0)
    reportMessage("Skew effects are included .\r\nExport to Quorvin may create unexpected results.", true);

  xml_.openBlock("ProgramInfo");
  xml_.writeLeaf("ProgramName", "Quorvin");
  xml_.writeLeaf("ProgramVers", "Orvale");
  xml_.writeLeaf("ProgramDate", "Orvale");
  xml_.closeBlock();

  const Specification* specification = documentContext().specification();
  const bool lfd = specification != nullptr && specification->getSpecType() == 1;
  xml_.openBlock("Specification");
  xml_.writeLeaf("SpecificationType", lfd ? "LFD" : "LRFD");
  double ductility = 1.0;
  double redundancy = 1.0;
  double importance = 1.0;
  if (const LoadManager* loads = documentContext().loadManager()) loads->getEtaFactors(ductility, redundancy, importance);
  xml_.writeReal("EtaDuctil", ductility);
  xml_.writeReal("EtaRedund", redundancy);
  xml_.writeReal("EtaImport", importance);
  xml_.closeBlock();

  xml_.openBlock("UnitInfo");
  xml_.writeLeaf("UnitLength", unitName(unitConverter.getUserUnitSymbol("major_length")));
  xml_.writeLeaf("UnitForce", unitName(unitConverter.getUserUnitSymbol("force")));
  xml_.writeLeaf("UnitAngle", unitName(unitConverter.getUserUnitSymbol("angle")));
  xml_.writeLeaf("UnitTime", "sec");
  xml_.writeLeaf("UnitTemp", unitName(unitConverter.getUserUnitSymbol("temperature")));
  xml_.closeBlock();

  const GeneralData* general = input.getGeneralData();
  const std::string zone = general != nullptr ? general->getSeismicZone() : std::string();
  xml_.openBlock("PierSettings");
  xml_.writeLeaf("Locality", "DV");
  xml_.writeLeaf("Source", "");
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

void QuorvinCreator::writePierModel() {
  const BridgeModel* model = documentContext().bridgeModel();
  const std::string modelName = model != nullptr ? model->getName() : std::string();
  xml_.openBlock("PierModel");
  xml_.writeLeaf("Title", modelName.empty() ? bent_->getName() : modelName);
  xml_.writeTextList("Info", modelName.empty() ? std::vector<std::string>{}
                                          : std::vector<std::string>{textValue(bent_->getName())});
  xml_.writeLeaf("SupportType", girderCount_ >= 1 ? "integG" : "integS");
  xml_.writeReal("Skew", skewAngle_ * angleFactor_);
  xml_.writeLeaf("SkewType", "US");
  writeMaterials();
  writeShapes();
  xml_.closeBlock();
}

void QuorvinCreator::writeMaterials() {
  const BridgeModelInput& input = modelInput();
  bool hasSteel = false;
  for (int i = 0; i < input.getNumMaterials(); ++i) {
    BaseMaterial* material = input.getMaterial(i);
    const std::string kind = material->getClassName();
    if (kind != "Concrete" && kind != "Steel" && kind != "Prestress") continue;
    materials_.push_back(material);
    hasSteel = hasSteel || kind == "Steel";
  }
  if (!hasSteel) {
    extraRebar_ = std::make_unique<SteelMaterial>();
    extraRebar_->setName("Rebar 1");
    materials_.push_back(extraRebar_.get());
  }
  const AppManager* document = documentContext().document();
  const bool si = document != nullptr && document->getUserUnitSystem() == 0;
  const double crackControl = unitConverter.parseValue(si ? "23000.0 N/mm" : "1560.0 kip/ft");

  xml_.openBlockWithInteger("PierMaterials", static_cast<int>(materials_.size()));
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    const BaseMaterial& material = *materials_[i];
    const std::string kind = material.getClassName();
    xml_.openBlockWithInteger("Material", static_cast<int>(i));
    xml_.writeLeaf("Type", kind == "Steel" ? "MaterialRebar" : kind == "Concrete" ? "MaterialConcrete" : "MaterialPrestress");
    xml_.writeLeaf("Name", material.getName());
    xml_.writeReal("Density", material.getUnitWeight() * unitWeightFactor());
    xml_.writeReal("Poissons", material.getPoissonsRatio());
    xml_.writeReal("Emodulus", material.getElasticModulus() * stressFactor());
    if (kind == "Concrete") {
      const auto& concrete = static_cast<const ConcreteMaterial&>(material);
      xml_.writeReal("Fpc", concrete.getFprimeC() * stressFactor());
      xml_.writeReal("Fci", concrete.getFci() * stressFactor());
      xml_.writeReal("Strain", 0.003);
      xml_.writeReal("Zcrack", crackControl * forcePerLengthFactor());
      xml_.writeReal("Exposure", 0.75);
      xml_.writeReal("DensityEc", concrete.getUnitWeightEc() * unitWeightFactor());
      xml_.writeReal("EmodInit", concrete.getEci() * stressFactor());
      xml_.writeBool("UserEmod", concrete.getEcfByUser());
    } else if (kind == "Steel") {
      xml_.writeReal("Fy", static_cast<const SteelMaterial&>(material).getFy() * stressFactor());
      if (rebarIndex_ < 0) rebarIndex_ = static_cast<int>(i);
    } else {
      const auto& strand = static_cast<const PrestressMaterial&>(material);
      xml_.writeReal("Fpu", strand.getFpu() * stressFactor());
      xml_.writeReal("Fpy", strand.getFpy() * stressFactor());
      xml_.writeLeaf("TendonType", strand.getRelaxType() == 1 ? "relieved" : "lowRelax");
    }
    xml_.closeBlock();
  }
  xml_.closeBlock();
}

void QuorvinCreator::writeShapes() {
  const BridgeModelInput& input = modelInput();
  xml_.openBlockWithInteger("PierShapes", input.getNumSectionShapes());
  for (const bool arbitraryPass : {false, true})
    for (int i = 0; i < input.getNumSectionShapes(); ++i) {
      BaseShape* shape = input.getSectionShape(i);
      if ((shape->getClassName() == "ArbitraryShape") != arbitraryPass) continue;
      const int k = static_cast<int>(shapes_.size());
      shapes_.push_back(shape);
      std::string type = shapeTypeName(shape->getClassName());
      if (shape == capShape_) {
        capShapeIndex_ = k;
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
    if (shape.getClassName() == "Rectangle") {
      const auto& solid = static_cast<const RectangleShape&>(shape);
      rectangle = {solid.getWidth(), solid.getDepth()};
    } else {
      rectangle = bent_export::equivalentRectangle(shape);
    }
    width = rectangle.width;
    xml_.writeReal("Width", rectangle.width * f);
    xml_.writeReal("Depth", rectangle.depth * f);
  } else {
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
    xml_.writeLeaf("IntWebType", webType == 0 ? "equal" : webType == 1 ? "symmetric" : webType == 2 ? "individual" : "?");
    xml_.writeInteger("NumIntWebs", girder.getNumberOfInteriorWebs());
    xml_.writeReal("IntWebThickEqual", girder.getInteriorWebThickEqual() * f);
    xml_.writeReal("IntWebDistEqual", girder.getInteriorWebDistEqual() * f);
    std::vector<double> thicks = girder.getInteriorWebThicks();
    std::vector<double> dists = girder.getInteriorWebDists();
    for (double& v : thicks) v *= f;
    for (double& v : dists) v *= f;
    xml_.writeRealList("IntWebThicks", thicks);
    xml_.writeRealList("IntWebDists", dists);
  }
  if (&shape == capShape_ && type != "ShapeCircle" && type != "ShapeHexagon" && type != "ShapeOblong" &&
      type != "ShapeOctagon")
    capLength_ = width / skewCosine_;
}

int QuorvinCreator::materialIndex(const BaseMaterial* material) const {
  const auto found = std::find(materials_.begin(), materials_.end(), material);
  return found == materials_.end() ? -1 : static_cast<int>(found - materials_.begin());
}

int QuorvinCreator::shapeIndex(const BaseShape* shape) const {
  const auto found = std::find(shapes_.begin(), shapes_.end(), shape);
  return found == shapes_.end() ? -1 : static_cast<int>(found - shapes_.begin());
}

void writeQuorvinFile(const std::string& path, QuorvinCreator& creator) {
  std::vector<std::string> lines;
  creator.write(lines);
  if (!creator.getErrors().empty()) {
    std::string text;
    for (const std::string& error : creator.getErrors()) text += (text.empty() ? "" : "\r\n") + error;
    throw MsgErrException(UserMessage{text, true});
  }
  bent_export::saveBentFile(path, lines, bent_export::FileEncoding::utf8);
}
