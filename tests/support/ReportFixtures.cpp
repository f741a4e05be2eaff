/*
 * Builds small bridges through the model's input, stores them as documents, and turns a loaded
 * document into analysed results and report text. writeDocument fills a fresh document through
 * buildBridge and saves it under the path AnalysedBridge later loads, so a change in buildBridge
 * reaches the analysed tests once the documents are written anew. AnalysedBridge then finds a
 * catalogue leaf, has its chapter generated and passes it to elementText. Both routes fill a
 * program context before they create an AppManager and destroy the manager before they reset the
 * user's units.
 */
#include "support/ReportFixtures.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string_view>

#include "loads/AddedDeadLoad.h"
#include "loads/LoadManager.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgeSupport.h"
#include "model/Column.h"
#include "model/ColumnType.h"
#include "model/ConnectionHorz.h"
#include "model/ParabolicPath.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "model/SpanHinge.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportGenBase.h"
#include "report/ResultInfo.h"
#include "report/TextWriter.h"
#include "reportgen/ReportGeneratorTable.h"
#include "root/DocumentFile.h"
#include "root/RootParts.h"
#include "sections/ConcreteMaterial.h"
#include "sections/PrestressMaterial.h"
#include "sections/SolidShapes.h"
#include "spec/Specification.h"
#include "units/UnitConverter.h"
#include "units/UnitsCfg.h"

namespace report_fixtures {

namespace {

// T is named at the call, so a derived object converts to the base pointer that the insert method
// takes, and the caller gets that base pointer back. The model input owns the object afterwards;
// the returned pointer is for wiring it to other parts.
template <class T>
T* insert(std::unique_ptr<T> object, void (BridgeModelInput::*insertInto)(std::unique_ptr<T>, int),
          BridgeModelInput& input) {
  // Taken before the move, which leaves object empty.
  T* made = object.get();
  (input.*insertInto)(std::move(object), -1);
  return made;
}

// The same shape and material stand at both ends, 0 and kSpanLength, so the section is constant
// along the span. The input owns the span; the result is for connecting it.
Span* addSpan(BridgeModel& model, const std::string& name, BaseShape* shape, BaseMaterial* material) {
  auto span = std::make_unique<Span>();
  span->setName(name);
  span->setLength(kSpanLength);
  span->setSectionShapes({shape, shape}, {0.0, kSpanLength});
  span->setMaterials({material, material}, {0.0, kSpanLength});
  // Nodes every 5 ft: the quarter points are nodes, where the displacements are exact.
  span->setEvenNodes(20);
  span->setEvenResults(10);
  Span* made = span.get();
  model.getModelInput()->insertSpan(std::move(span), -1);
  return made;
}

// A pinned abutment gets the pin on both its back and ahead connections, so it holds whichever
// side the span lies on. Otherwise the connections stay as BridgeSupport constructs them.
BridgeSupport* addAbutment(BridgeModel& model, const std::string& name, bool pinned) {
  auto support = std::make_unique<BridgeSupport>();
  support->setName(name);
  if (pinned) {
    ConnectionHorz pin;
    pin.setConnectionType(ConnectionHorz::PIN);
    support->setConnectionBack(pin);
    support->setConnectionAhed(pin);
  }
  BridgeSupport* made = support.get();
  model.getModelInput()->insertBridgeSupport(std::move(support), -1);
  return made;
}

// Runs at most once per process, and rewrites when the variable is exactly "1". It must not be
// reached from writeDocument: a nested call_once on the same flag would deadlock.
void rewriteDocumentsOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    const char* update = std::getenv("ORVALE_UPDATE_GOLDEN");
    if (update == nullptr || std::string_view(update) != "1") return;
    for (Bridge bridge : {Bridge::oneSpan, Bridge::twoSpans, Bridge::twoSpansHinged})
      writeDocument(bridge, documentPath(bridge));
  });
}

// Depth first: a child is tested before its own descendants, and those before its next sibling. A
// node with children never matches, even with the right id, but the search still goes down into
// it.
ResultInfo* findItem(const ResultInfo& node, int id, int parameter) {
  for (ResultInfo* child : node.getChildren()) {
    if (result_item::number(child->getId()) == id && !child->hasChildren() &&
        (parameter == AnalysedBridge::kAnyParameter || child->getParameter() == parameter))
      return child;
    if (ResultInfo* found = findItem(*child, id, parameter)) return found;
  }
  return nullptr;
}

}  // namespace

std::string documentPath(Bridge bridge) {
  const char* name = bridge == Bridge::oneSpan    ? "one-span-bridge.orv"
                     : bridge == Bridge::twoSpans ? "two-span-bridge.orv"
                                                  : "two-span-hinged-bridge.orv";
  return std::string(ORVALE_TEST_DATA_DIR) + "/reports/" + name;
}

// The order matters: shapes and materials exist before the spans and columns that point to them,
// and spans exist before the connections that join them.
void buildBridge(AppManager& manager, Bridge bridge) {
  BridgeModel& model = *manager.getBridgeModel();
  BridgeModelInput& input = *model.getModelInput();
  BridgeConnectivity& links = *model.getConnectivity();

  auto girder = std::make_unique<RectangleShape>();
  girder->setName("Girder");
  girder->setWidth(kGirderWidth);
  girder->setDepth(kGirderDepth);
  girder->compute();
  BaseShape* girderShape = insert<BaseShape>(std::move(girder), &BridgeModelInput::insertSectionShape, input);
  auto concrete = std::make_unique<ConcreteMaterial>();
  concrete->setName("Concrete");
  concrete->setEcfByUser(true);
  concrete->setElasticModulus(kModulus);
  concrete->compute();
  BaseMaterial* material =
      insert<BaseMaterial>(std::move(concrete), &BridgeModelInput::insertMaterial, input);

  const int spanCount = bridge == Bridge::oneSpan ? 1 : 2;
  std::vector<Span*> spans;
  for (int i = 0; i < spanCount; ++i) {
    spans.push_back(addSpan(model, "Span " + std::to_string(i + 1), girderShape, material));
    // Each span is linked to the one before it; the first has none, and the substructures are
    // joined separately.
    links.connectSpan(spans.back(), i > 0 ? spans[i - 1] : nullptr, nullptr);
  }
  // The one span needs a fixed point along the bridge; the two spans have their bent.
  links.connectSubstructure(addAbutment(model, "Abutment 1", bridge == Bridge::oneSpan), nullptr,
                            spans.front());
  if (bridge != Bridge::oneSpan) {
    auto pier = std::make_unique<RectangleShape>();
    pier->setName("Pier");
    pier->setWidth(kColumnSide);
    pier->setDepth(kColumnSide);
    pier->compute();
    BaseShape* pierShape = insert<BaseShape>(std::move(pier), &BridgeModelInput::insertSectionShape, input);
    auto type = std::make_unique<ColumnType>();
    type->setName("Pier");
    type->setSections({pierShape, pierShape}, {0.0, 1.0});
    type->setMaterials({material, material}, {0.0, 1.0});
    type->setEvenResults(2);
    ColumnType* columnType = insert<ColumnType>(std::move(type), &BridgeModelInput::insertColumnType, input);
    auto made = std::make_unique<Bent>();
    made->setName("Bent 2");
    Bent* bent = insert<Bent>(std::move(made), &BridgeModelInput::insertBent, input);
    links.connectSubstructure(bent, spans[0], spans[1]);
    for (int c = 0; c < 2; ++c) {
      auto column = std::make_unique<Column>();
      column->setName("Column " + std::to_string(c + 1));
      column->setBent(bent);
      // The two columns stand at -6 and +6, 12 ft apart and symmetric about zero.
      column->setBentDistance(c == 0 ? -6.0 : 6.0);
      column->setColumnType(columnType);
      Column* placed = insert<Column>(std::move(column), &BridgeModelInput::insertColumn, input);
      bent->addColumn(placed);
    }
  }
  // Numbered after the supports before it: "Abutment 2" for one span, "Abutment 3" for two, where
  // "Bent 2" comes between.
  links.connectSubstructure(addAbutment(model, "Abutment " + std::to_string(spanCount + 1), false),
                            spans.back(), nullptr);
  if (bridge == Bridge::twoSpansHinged) {
    SpanHinge hinge;
    hinge.setName("Hinge 1");
    hinge.setDistanceInSpan(kHingeDistance);
    spans[1]->setHinge(1, hinge);
    spans[1]->setNumHinges(1);
  }
  // This pass has to come before the loop, which reads the top elevations.
  model.updateBentColumns();
  // The columns hang from the soffit, which the bent's elevation gives.
  for (int i = 0; i < input.getNumColumns(); ++i) {
    Column& column = *input.getColumn(i);
    column.setBotElevation(column.getTopElevation() - kColumnHeight);
  }
  // Repeated because the loop has just moved the column bottoms.
  model.updateBentColumns();
  model.recomputeMaterials();

  LoadManager& loads = *manager.getLoadManager();
  // Edited as a copy, so the change takes effect through setAddedDeadLoad below.
  AddedDeadLoad added = *loads.getAddedDeadLoad();
  added.setIncludeWearing(true);
  added.setWearingWidth(40.0);
  // 1000 lb/ft over a width of 40 ft is 25 lb per square foot, which gives the 1000 lb/ft back
  // along the span.
  added.setWearingLoad(kAddedDeadLoad / 40.0);
  loads.setAddedDeadLoad(added);
}

void addCables(AppManager& manager, bool unplaced, int spanCount) {
  BridgeModelInput& input = *manager.getBridgeModel()->getModelInput();
  auto steel = std::make_unique<PrestressMaterial>();
  steel->setName("Strand");
  steel->compute();
  // Kept past the move, as both cables refer to this one material.
  PrestressMaterial* material = steel.get();
  input.insertMaterial(std::move(steel), -1);
  auto cable = std::make_unique<PrestressCable>();
  cable->setName("Cable 1");
  cable->setMaterial(material);
  cable->setPjack(1.0e6);
  const int spans = spanCount > 0 ? spanCount : input.getNumSpans();
  std::vector<ParabolicPath> paths;
  for (int s = 0; s < spans; ++s) {
    ParabolicPath path;
    path.setSpan(input.getSpan(s));
    // A single span is tested first, since it would also match s == 0. Three spans give BEGIN,
    // MIDDLE, END; two give BEGIN, END.
    path.setSpanType(spans == 1       ? ParabolicPath::SINGLE
                     : s == 0         ? ParabolicPath::BEGIN
                     : s == spans - 1 ? ParabolicPath::END
                                      : ParabolicPath::MIDDLE);
    path.setKnownSlope(ParabolicPath::NYN);
    path.setXLT(0.0);
    path.setXRT(0.0);
    path.setYLT(2.0);
    path.setYLP(3.5);
    path.setYRT(2.0);
    paths.push_back(path);
  }
  cable->setCablePaths(paths);
  input.insertPrestressCable(std::move(cable), -1);
  // The second cable below gets no paths, which is what leaves it outside every span.
  if (!unplaced) return;
  auto alone = std::make_unique<PrestressCable>();
  alone->setName("Cable 2");
  alone->setMaterial(material);
  alone->setPjack(1.0e6);
  input.insertPrestressCable(std::move(alone), -1);
}

// The specification and units are set before the reset, and the bridge is built after it, on the
// reset document.
void writeDocument(Bridge bridge, const std::string& path) {
  ProgramGuard program;
  fillProgramContext(program.context());
  auto manager = std::make_unique<AppManager>();
  manager->setUnitsCfg(UnitsCfg(1));
  manager->setUserUnitSystem(1);
  Specification& specification = *manager->getSpecification();
  specification.markChangePending(specification.getSpecType() != Specification::kLRFD);
  specification.applyChange(Specification::kLRFD, Specification::kUS);
  specification.resetChange();
  manager->reset();
  buildBridge(*manager, bridge);
  // A fixed version keeps the documents the same from one program version to the next.
  saveDocument(*manager, path, DocumentHeader{"Orvale", "report fixture", ""});
  // Destroyed while the program context still stands, and before the units it was using are reset.
  manager.reset();
  resetUserUnitsCfg();
}

// Rewriting comes first, so that the load reads the new documents. The adjustment comes after
// loading and before the catalogue and the analysis, so both reflect it.
AnalysedBridge::AnalysedBridge(Bridge bridge, const Adjust& adjust) {
  rewriteDocumentsOnce();
  fillProgramContext(program_.context());
  manager_ = std::make_unique<AppManager>();
  manager_->setBatchMode();
  manager_->reset();
  loadDocument(*manager_, documentPath(bridge));
  if (adjust) adjust(*manager_);
  manager_->rebuildResultInfo();
  manager_->runAnalysis();
}

// The manager goes first; program_ is destroyed after this body, so the context outlives the
// manager.
AnalysedBridge::~AnalysedBridge() {
  manager_.reset();
  resetUserUnitsCfg();
  unitConverter.reset();
}

ResultInfo* AnalysedBridge::item(int id, int parameter) const {
  const ResultInfo* root = manager_->getResultInfo();
  return root != nullptr ? findItem(*root, id, parameter) : nullptr;
}

// Null both when no leaf matches and when the table has no generator for the leaf.
std::unique_ptr<ReportChapter> AnalysedBridge::chapter(int id, int parameter) const {
  ResultInfo* leaf = item(id, parameter);
  if (leaf == nullptr) return nullptr;
  ReportGeneratorTable table;
  std::unique_ptr<ReportGenBase> generator = table.createGenerator(*leaf);
  return generator != nullptr ? generator->generate() : nullptr;
}

std::string AnalysedBridge::chapterText(int id, int parameter) const {
  const std::unique_ptr<ReportChapter> made = chapter(id, parameter);
  return made != nullptr ? elementText(*made) : std::string();
}

// The buffer is declared before the writer and so outlives the stream that the writer holds on it.
// The text is read after close.
std::string elementText(const ReportChapter& chapter, double pageWidth) {
  std::stringbuf text;
  TextWriter writer;
  writer.setPageWidth(pageWidth);
  writer.attach(std::make_unique<std::ostream>(&text));
  writer.reset();
  chapter.accept(writer);
  writer.close();
  return text.str();
}

}  // namespace report_fixtures
