#include "exchange/CavorelCreator.h"

#include <algorithm>
#include <cmath>

#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/PersistentTextEncoding.h"
#include "core/TextUtils.h"
#include "model/Bent.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Column.h"
#include "model/ConnectionVert.h"
#include "sections/BaseMaterial.h"
#include "sections/BaseShape.h"
#include "sections/ConcreteMaterial.h"
#include "sections/GirderShape.h"
#include "sections/PrestressMaterial.h"
#include "sections/SolidShapes.h"
#include "sections/SteelMaterial.h"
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

bool isGirder(const std::string& className) {
  return className == "BoxGirder" || className == "TGirder";
}

// Whether every character of the UTF-8 text has a Windows-1252 byte.
bool fitsWindows1252(const std::string& text) {
  bool replaced = false;
  bent_export::toWindows1252(text, replaced);
  return !replaced;
}

}  // namespace

CavorelCreator::CavorelCreator() {
  lengthFactor_ = unitConverter.fromInternal(1.0, "ft");
  forceFactor_ = unitConverter.fromInternal(1.0, "kip");
  momentFactor_ = forceFactor_ * lengthFactor_;
}

CavorelCreator::~CavorelCreator() = default;

void CavorelCreator::setup(Bent* bent, BaseShape* capShape, double capWidth, bool removeCapWeight,
                           double skewAngle) {
  (void)skewAngle;
  if (bent == nullptr) refuse("No bent was chosen for the Cavorel file");
  if (capShape == nullptr) refuse("No cap section was chosen for the Cavorel file");
  if (!(std::isfinite(capWidth) && capWidth > 0.0))
    refuse("The cap width of the Cavorel file must be a positive number");
  bent_ = bent;
  capShape_ = capShape;
  capWidth_ = capWidth;
  removeCapWeight_ = removeCapWeight;
  skewAngle_ = bent->getSkewAngle();
  girderCount_ = 0;
  if (capShape->getClassName() == "BoxGirder")
    girderCount_ = static_cast<const GirderShape*>(capShape)->getNumberOfInteriorWebs() + 2;
}

std::string CavorelCreator::formatNumber(double v) {
  if (v == 0.0) v = 0.0;  // no "-" for a negative zero
  return formatReal(v, std::fabs(v) >= 0.001 ? 4 : 7);
}

std::string CavorelCreator::formatInteger(int n) {
  return intToString(n);
}

std::string CavorelCreator::toIdentifier(const std::string& name) {
  std::string identifier = name;
  std::replace(identifier.begin(), identifier.end(), ' ', '_');
  return identifier;
}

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

void CavorelCreator::write(std::vector<std::string>& out) {
  if (bent_ == nullptr || capShape_ == nullptr) refuse("The Cavorel file was not set up");
  lines_.clear();
  unwritableNames_.clear();
  capLength_ = 0.0;
  capWeight_ = 0.0;
  concreteIndex_ = -1;
  deckConcrete_ = nullptr;
  collectLiveLoadData();
  addLine("// Cavorel Input File Created by Orvale v1.6.6 ");
  addLine("CAVOREL, 1.0.0");
  writeBlocks();
  out = lines_;
}

void CavorelCreator::collectLiveLoadData() {
  extraRebar_.reset();
  materials_.clear();
  shapes_.clear();
  live_ = bent_export::collectLiveLoadData(documentContext().loadManager(), documentContext().specification());
}

void CavorelCreator::writeBlocks() {
  addLine(separatorLine_);
  writeSettings();
  writeMaterials();
  writeSections();
  writeColumns();
}

void CavorelCreator::writeSettings() {
  for (const char* line :
       {"SETTINGS", "// # of interior Bent Cap Segments", "// # of exterior Bent Cap Segments",
        "// # of Column Segments", "// Mode: Design or Check", "  Elements-CapIn ,  10,", "  Elements-CapOut,  2,",
        "  Elements-Col,     3,", "  RUN_MODE,      Design,", "END_SETTINGS"})
    addLine(line);
}

void CavorelCreator::writeMaterials() {
  addLine(separatorLine_);
  addLine("MATERIALS");
  addLine(
      "// Name ,          Young\u2019s Modulus,       Poisson Ratio   ,Thermal Expansion Coeff.       , Unit "
      "Weight(kcf), Strength,f\u2019c(fy) (ksi)");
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
  const double lengthCubed = lengthFactor_ * lengthFactor_ * lengthFactor_;
  const double stressFactor = forceFactor_ / (lengthFactor_ * lengthFactor_) / 144.0;
  for (const BaseMaterial* material : materials_) {
    const std::string kind = material->getClassName();
    double strength = 0.0;
    if (kind == "Concrete")
      strength = static_cast<const ConcreteMaterial*>(material)->getFprimeC();
    else if (kind == "Steel")
      strength = static_cast<const SteelMaterial*>(material)->getFy();
    else
      strength = static_cast<const PrestressMaterial*>(material)->getFpy();
    addLine(join({nameField(material->getName()),
                  formatNumber(unitConverter.fromInternal(material->getElasticModulus(), "ksi")),
                  formatNumber(material->getPoissonsRatio()), formatNumber(material->getTemperatureCoeff()),
                  formatNumber(material->getUnitWeight() * forceFactor_ / lengthCubed),
                  formatNumber(strength * stressFactor)}));
  }
  addLine(
      "DefRebars  ,           29000         ,            0.3        ,       0.000006                 ,       0.490    "
      " ,            60.0");
  addLine("END_MATERIALS");
}

void CavorelCreator::writeSections() {
  addLine(separatorLine_);
  for (const char* line :
       {"SECTIONS", "// Name, Type, Parameters", "// Type Key Words:  GENERAL, CIRCLE, OVAL, RECTANGLE",
        "//                  HEXAGON, OCTAGON, ISHAPE, RECTCHAMF, RECTROUND", "//",
        "// GENERAL            Ax(in^2)      Ay(in^2)      Az(in^2)       Ixx(in^4)      Iyy(in^4)      Izz(in^4)",
        "// CIRCLE             R(in)", "// OVAL               A(in)            B(in)",
        "// RECTANGLE          W(in)            H(in)", "// HEXAGON            R(in)", "// OCTAGON            R(in)",
        "// ISHAPE             B1(in)           B2(in)      H(in)      T1(in)      T2(in)      W(in)",
        "// RECTCHAMF          B(in)            H(in)       C(in)", "// RECTROUND          B(in)            H(in)       R(in)",
        "// "})
    addLine(line);
  const BridgeModelInput& input = modelInput();
  for (const bool arbitraryPass : {false, true})
    for (int i = 0; i < input.getNumSectionShapes(); ++i) {
      BaseShape* shape = input.getSectionShape(i);
      if ((shape->getClassName() == "ArbitraryShape") == arbitraryPass) shapes_.push_back(shape);
    }

  for (BaseShape* shape : shapes_) {
    const std::string kind = shape->getClassName();
    if (isGirder(kind)) {
      if (shape == capShape_) writeCapSections();
      continue;
    }
    const std::string name = nameField(shape->getName());
    if (kind == "Circle") {
      addLine(join({name, "CIRCLE", inches(static_cast<const CircleShape*>(shape)->getDiameter() / 2.0)}));
    } else if (kind == "Hexagon") {
      addLine(join({name, "HEXAGON", inches(static_cast<const HexagonShape*>(shape)->getWidth())}));
    } else if (kind == "Oblong") {
      const auto* oblong = static_cast<const OblongShape*>(shape);
      addLine(join({name, "OVAL", inches(oblong->getWidth()), inches(oblong->getDepth())}));
    } else if (kind == "Octagon") {
      const auto* octagon = static_cast<const OctagonShape*>(shape);
      addLine(join({name, "OCTAGON", inches(octagon->getWidth()), inches(octagon->getDepth())}));
    } else {
      bent_export::Rectangle rectangle;
      if (kind == "Rectangle") {
        const auto* solid = static_cast<const RectangleShape*>(shape);
        rectangle = {solid->getWidth(), solid->getDepth()};
      } else {
        rectangle = bent_export::equivalentRectangle(*shape);
      }
      if (shape == capShape_) capLength_ = rectangle.width;
      addLine(join({name, "RECTANGLE", inches(rectangle.width), inches(rectangle.depth)}));
    }
  }
  addLine("END_SECTIONS");
}

void CavorelCreator::writeCapSections() {
  const auto* girder = static_cast<const GirderShape*>(capShape_);
  capLength_ = girder->getWidth();
  const std::string w = inches(capWidth_);
  const double widthInches = capWidth_ * lengthFactor_ * 12.0;
  const double t1 = girder->getSlabThick(0) * lengthFactor_ * 12.0;
  const double t2 = girder->getSlabThick(1) * lengthFactor_ * 12.0;
  const double b1 = widthInches + 12.0 * t1;
  const double b2 = capShape_->getClassName() == "TGirder" ? widthInches : widthInches + 12.0 * t2;
  addLine(join({"BCxs-LfOut", "RECTANGLE", w, inches(girder->getOverhangOutsideThick(0))}));
  addLine(join({"BCxs-LfIn", "RECTANGLE", w, inches(girder->getOverhangInsideThick(0))}));
  addLine(join({"BCxsReg", "RECTANGLE", w, inches(girder->getDepth())}));
  addLine(join({"BCxs", "ISHAPE", formatNumber(b1), formatNumber(b2), inches(girder->getDepth()), formatNumber(t1),
                formatNumber(t2), w}));
  addLine(join({"BCxs-RtIn", "RECTANGLE", w, inches(girder->getOverhangInsideThick(1))}));
  addLine(join({"BCxs-RtOut", "RECTANGLE", w, inches(girder->getOverhangOutsideThick(1))}));
}

void CavorelCreator::writeColumns() {
  addLine(separatorLine_);
  const std::vector<Column*> columns = bent_->getColumns();
  const std::vector<double> distances = bent_->getColumnDistances();
  addLine(join({"COLUMNS", formatInteger(static_cast<int>(columns.size()))}));
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const Column& column = *columns[k];
    const std::vector<BaseMaterial*> laid = column.getMaterials(true);
    if (laid.empty() || laid.front() == nullptr) refuse("Column " + column.getName() + " has no material");
    const int bottom = column.getConnectionBottom().getConnectionType();
    const char* bottomText = bottom == ConnectionVert::PIN || bottom == ConnectionVert::FREE ? "PIN" : "FIX";
    const double distance = k < distances.size() ? distances[k] : column.getBentDistance();
    addLine(indent_ + join({"COL" + formatInteger(static_cast<int>(k)), formatNumber(column.getHeight()),
                            formatNumber(capLength_ / 2.0 + distance), nameField(laid.front()->getName()), "FIX",
                            bottomText}));
  }
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const std::vector<BaseShape*> sections = columns[k]->getSectionShapes(true);
    const std::vector<double> at = columns[k]->getSectionDistances(true);
    addLine(indent_ + indent_ +
            join({"COL" + formatInteger(static_cast<int>(k)), formatInteger(static_cast<int>(sections.size()))}));
    for (std::size_t m = 0; m < sections.size(); ++m)
      addLine(indent_ + indent_ + indent_ +
              join({formatNumber(m < at.size() ? at[m] : 0.0),
                    sections[m] != nullptr ? nameField(sections[m]->getName()) : std::string()}));
  }
  addLine("END_COLUMNS");
}

void writeCavorelFile(const std::string& path, CavorelCreator& creator) {
  std::vector<std::string> lines;
  creator.write(lines);
  bent_export::saveBentFile(path, lines, bent_export::FileEncoding::windows1252);
  const std::vector<std::string>& names = creator.getUnwritableNames();
  if (names.empty()) return;
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  reportMessage("Names with characters the Cavorel file cannot hold were written with ? in their place: " + list);
}
