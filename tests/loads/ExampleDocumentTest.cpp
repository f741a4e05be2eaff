#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <memory>
#include <string>
#include <vector>

#include "core/Persistence.h"
#include "core/PersistentDataItem.h"
#include "core/PersistenceVersionTable.h"
#include "core/XMLFilePersistence.h"
#include "loads/AddedDeadLoad.h"
#include "loads/BasicLoad.h"
#include "loads/DeadLoadSet.h"
#include "loads/LoadManager.h"
#include "model/BridgeBuilder.h"
#include "model/BridgeFrame.h"
#include "model/ConnectionHorz.h"
#include "model/ParabolicPath.h"
#include "model/PrestressCable.h"
#include "model/SpanHinge.h"
#include "sections/PrestressMaterial.h"
#include "support/ModelEnvironment.h"
#include "units/UnitConverter.h"

namespace {

// The document's text with every real as fifteen significant digits write it.
std::string fifteenDigitReals(const std::string& document) {
  static const std::regex real(R"((Type='R'> )(\S+)( </))");
  std::string result;
  auto last = document.cbegin();
  for (auto it = std::sregex_iterator(document.begin(), document.end(), real); it != std::sregex_iterator(); ++it) {
    result.append(last, (*it)[2].first);
    const auto value = PersistentDataItem::parseReal((*it)[2].str());
    result += value ? PersistentDataItem::realTextDigits(*value, 15) : (*it)[2].str();
    last = (*it)[2].second;
  }
  result.append(last, document.cend());
  return result;
}

// Writes the whole document the way the program does: the three product strings, then the
// application root.
void writeDocument(AppManager& manager, const std::string& path) {
  XMLFilePersistence storage;
  PersistenceVersionTable versions;
  Persistence persistence("Orvale", &storage, &versions);
  persistence.openForSave(path);
  std::string product = "Orvale";
  std::string version = manager.getProgramVersion()->getVersion();
  std::string special;
  persistence.transferString("ProductName", product);
  persistence.transferString("ProductVersion", version);
  persistence.transferString("SpecialBuild", special);
  persistence.transferObject("AppManager", manager);
  persistence.close();
}

void readDocument(AppManager& manager, const std::string& path) {
  XMLFilePersistence storage;
  PersistenceVersionTable versions;
  Persistence persistence("Orvale", &storage, &versions);
  persistence.openForLoad(path);
  for (const char* key : {"ProductName", "ProductVersion", "SpecialBuild"}) {
    std::string ignored;
    persistence.transferString(key, ignored);
  }
  persistence.transferObject("AppManager", manager);
  persistence.close();
  manager.afterLoad();
}

// The bundled example is a real bridge written by the program: three spans on two bents and two
// abutments in US units, post-tensioned in two frames. Set ORVALE_WRITE_EXAMPLE=1 to write it afresh.
TEST(ExampleDocumentTest, BundledExampleIsTheThreeSpanBridge) {
  ModelEnvironment environment(ModelEnvironment::kUS, SpecKind::LrfdUS);
  AppManager& manager = environment.manager();
  manager.reset();
  manager.setName("Example bridge");
  BridgeModel& model = *manager.getBridgeModel();
  const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(model);
  // Its loads: self weight and a diaphragm in the middle span as the dead load, the wearing
  // surface and a barrier on every span as the added dead load, and the specification's vehicles
  // (active in a new document) as the live load.
  LoadManager& loads = *manager.getLoadManager();
  DeadLoadSet dead = *loads.getDeadLoadSet();
  dead.setIncludeSelfWeight(true);
  BasicLoad diaphragm;
  diaphragm.setLoadType(BasicLoad::POINT);
  diaphragm.setLoadVector(BasicLoad::FORCE);
  diaphragm.setLoadDirection(BasicLoad::Y);
  diaphragm.setLoadSystem(BasicLoad::GLOBAL);
  diaphragm.setMagnitude(BasicLoad::BEGIN, -unitConverter.parseValue("30.0 kip"));
  diaphragm.setDistance(BasicLoad::BEGIN, 0.5);
  diaphragm.setDistIsRatio(true);
  dead.insertPlacedBasicLoad({bridge.spans[1]}, diaphragm, -1);
  loads.setDeadLoadSet(dead);
  AddedDeadLoad added = *loads.getAddedDeadLoad();
  added.setIncludeWearing(true);
  BasicLoad barrier;
  barrier.setLoadType(BasicLoad::DISTRIBUTED);
  barrier.setLoadVector(BasicLoad::FORCE);
  barrier.setLoadDirection(BasicLoad::Y);
  barrier.setLoadSystem(BasicLoad::GLOBAL);
  const double barrierWeight = -unitConverter.parseValue("0.8 kip/ft");
  barrier.setMagnitude(BasicLoad::BEGIN, barrierWeight);
  barrier.setMagnitude(BasicLoad::END, barrierWeight);
  barrier.setDistance(BasicLoad::BEGIN, 0.0);
  barrier.setDistance(BasicLoad::END, 1.0);
  barrier.setDistIsRatio(true);
  added.insertPlacedBasicLoad({bridge.spans[0], bridge.spans[1], bridge.spans[2]}, barrier, -1);
  loads.setAddedDeadLoad(added);
  // Post-tensioned: a pinned hinge 5 m into span 3 cuts the bridge into two frames, and each
  // frame has a draped cable anchored at its ends.
  constexpr double kMetre = 1.0 / 0.3048;
  const double hingeAt = 5.0 * kMetre;
  SpanHinge hinge;
  hinge.setDistanceInSpan(hingeAt);
  ConnectionHorz pin;
  pin.setConnectionType(ConnectionHorz::PIN);
  hinge.setConnection(pin);
  bridge.spans[2]->setHinge(1, hinge);
  bridge.spans[2]->setNumHinges(1);
  // Bent 3 carries the girder on a pin, not on the bearing pad's along-the-bridge spring alone:
  // otherwise the first frame would reach past it as a cantilever to the hinge and lift off
  // abutment 1.
  bridge.bents[1]->setConnectionBack(pin);
  auto strand = std::make_unique<PrestressMaterial>();
  strand->setName("Strand 270");
  PrestressMaterial* steel = strand.get();
  model.getModelInput()->insertMaterial(std::move(strand), -1);
  // Depths below the girder's top (2 m deep): anchors at its centroid, 0.4 m from the top over
  // the bents, 1.6 m down at the low points.
  const double centroid = 1.0 * kMetre;
  const double high = 0.4 * kMetre;
  const double low = 1.6 * kMetre;
  auto path = [&](Span* span, int type, double left, double right, double leftEnd, double rightEnd) {
    ParabolicPath p;
    p.setSpan(span);
    p.setSpanType(type);
    p.setKnownSlope(ParabolicPath::NYN);
    p.setXLT(left);
    p.setXRT(right);
    p.setYLT(leftEnd);
    p.setYLP(low);
    p.setYRT(rightEnd);
    return p;
  };
  auto cable = [&](const std::string& name, double pjackKip, int stressingEnd, bool design,
                   std::vector<ParabolicPath> paths) {
    auto made = std::make_unique<PrestressCable>();
    made->setName(name);
    made->setMaterial(steel);
    made->setPjack(unitConverter.parseValue(std::to_string(pjackKip) + " kip"));
    made->setFrictionCoef(0.2);
    made->setWobble(0.0002);
    made->setAnchorSet(unitConverter.parseValue("0.375 in"));
    made->setStressingEnd(stressingEnd);
    made->setDesignForPjack(design);
    made->setCablePaths(std::move(paths));
    model.getModelInput()->insertPrestressCable(std::move(made), -1);
  };
  const double span3 = bridge.spans[2]->getLength();
  // The first frame ends at the hinge, before the middle of span 3: no low point there, one
  // parabola from the bent down to the anchor, as the cable dialog lays out a new cable.
  ParabolicPath toHinge = path(bridge.spans[2], ParabolicPath::END, 0.0, span3 - hingeAt, high, centroid);
  toHinge.setKnownSlope(ParabolicPath::YNN);
  cable("Frame 1 cable", 4000.0, PrestressCable::BOTH, false,
        {path(bridge.spans[0], ParabolicPath::BEGIN, 0.0, 0.0, centroid, high),
         path(bridge.spans[1], ParabolicPath::MIDDLE, 0.0, 0.0, high, high), toHinge});
  // The drop-in frame's jacking force is designed.
  cable("Frame 2 cable", 2000.0, PrestressCable::BEGIN, true,
        {path(bridge.spans[2], ParabolicPath::SINGLE, hingeAt, 0.0, centroid, centroid)});

  BridgeIdentity identity;
  identity.Name = "Example bridge";
  identity.Description = "Three spans on two bents and two abutments";
  model.getModelInput()->getGeneralID()->setIdentity(identity);

  const std::filesystem::path example = std::filesystem::path(ORVALE_SOURCE_DIR) / "examples" / "example.orv";
  const std::filesystem::path written = std::filesystem::temp_directory_path() / "orvale-example-test.orv";
  writeDocument(manager, written.string());
  const std::string built = persist_test::saveObject(model, "BridgeModel");
  if (const char* write = std::getenv("ORVALE_WRITE_EXAMPLE"); write && std::string(write) == "1")
    std::filesystem::copy_file(written, example, std::filesystem::copy_options::overwrite_existing);
  // It reads back into the same bridge.
  readDocument(manager, example.string());
  BridgeModel& loaded = *manager.getBridgeModel();
  EXPECT_EQ(loaded.getName(), "Example bridge");
  EXPECT_EQ(loaded.getModelInput()->getNumSpans(), 3);
  EXPECT_EQ(loaded.getModelInput()->getNumBents(), 2);
  EXPECT_EQ(loaded.getModelInput()->getNumBridgeSupports(), 2);
  EXPECT_EQ(loaded.getModelInput()->getNumColumns(), 4);
  EXPECT_EQ(loaded.getConnectivity()->getFirstSubstructure(), loaded.getModelInput()->getBridgeSupport(0));
  // Its two frames, each with its cable.
  ASSERT_EQ(loaded.getModelInput()->getNumPrestressCables(), 2);
  const Span* third = loaded.getConnectivity()->getLastSpan();
  ASSERT_EQ(third->getNumHinges(), 1);
  EXPECT_EQ(third->getHinge(1)->getConnection().getConnectionType(), ConnectionHorz::PIN);
  loaded.buildFrames();
  loaded.assignCablesToFrames();
  ASSERT_EQ(loaded.getFrames().size(), 2u);
  for (const BridgeFrame* frame : loaded.getFrames())
    EXPECT_EQ(frame->getCables().size(), 1u) << frame->getName();
  // Cables the cable dialog takes as they stand, which the analysis checks alike.
  std::string problem;
  EXPECT_TRUE(loaded.areCablePathsValid(&problem)) << problem;
  // With its loads: dead, added dead and live.
  const LoadManager& loadedLoads = *manager.getLoadManager();
  EXPECT_EQ(loadedLoads.getDeadLoadSet()->getNumPlacedBasicLoads(), 1);
  EXPECT_TRUE(loadedLoads.getDeadLoadSet()->getIncludeSelfWeight());
  EXPECT_EQ(loadedLoads.getAddedDeadLoad()->getNumPlacedBasicLoads(), 1);
  EXPECT_EQ(loadedLoads.getAddedDeadLoad()->getBridgeObjects(0).size(), 3u);
  EXPECT_TRUE(loadedLoads.getAddedDeadLoad()->getIncludeWearing());
  for (int type : {0, 1, 2}) EXPECT_TRUE(loadedLoads.isLoadTypeActive(type, -1)) << type;
  // The example holds exactly this bridge: read and written again by today's program, its model
  // is the one just built (keys added since it was written take their defaults on both sides),
  // to the fifteen digits it was written with. The builder's metric sizes in feet need sixteen or
  // seventeen, which a save now writes; the example keeps the texts it was analysed with.
  EXPECT_EQ(fifteenDigitReals(persist_test::saveObject(loaded, "BridgeModel")), fifteenDigitReals(built));
  std::filesystem::remove(written);
}

}  // namespace
