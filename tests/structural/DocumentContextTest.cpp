#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "loads/BasicLoadSet.h"
#include "model/BridgeGeometry.h"
#include "model/BridgeModel.h"
#include "model/ReinforcementPath.h"
#include "structural/TendonLoadSource.h"
#include "support/ModelEnvironment.h"

namespace {

// The tests tell instances apart by address. The begin distance and the zero bearings only satisfy
// the interface and are not read here.
class FlatGeometry : public BridgeGeometry {
 public:
  explicit FlatGeometry(double begin) : begin_(begin) {}
  double getSpanBeginDistance(const Span*) const override { return begin_; }
  double getTangentBearing(double) const override { return 0.0; }
  double getNormalBearing(double) const override { return 0.0; }

 private:
  double begin_;
};

class OneSetTendons : public TendonLoadSource {
 public:
  std::vector<BasicLoadSet*> getTendonLoadSets() override { return {&set}; }
  BasicLoadSet set;
};

std::string missingServiceText(const DocumentContext& context) {
  try {
    context.get<BridgeGeometry>();
  } catch (const MsgErrException& e) {
    return e.getText();
  }
  // Reached only when get does not throw; the text then differs from the expected message and the
  // comparison fails.
  return "no error";
}

TEST(DocumentContext, AMissingServiceIsAProgrammerErrorNamingIt) {
  const DocumentContext empty;
  EXPECT_EQ(empty.find<BridgeGeometry>(), nullptr);
  EXPECT_EQ(missingServiceText(empty), "Programmer Error:\r\nThe document context has no bridge geometry");
}

TEST(DocumentContext, AServiceWithAStandInAnswersWithItWhenMissing) {
  const DocumentContext empty;
  EXPECT_EQ(empty.find<TendonLoadSource>(), nullptr);
  EXPECT_TRUE(empty.get<TendonLoadSource>().getTendonLoadSets().empty());
  EXPECT_EQ(&empty.get<TendonLoadSource>(), &TendonLoadSource::inertService());
}

TEST(DocumentContext, WithoutADocumentThePartsAreMissingAndTheUnitsAreUS) {
  // The rest holds only with no manager alive, so a document left open by another test stops this
  // one here.
  ASSERT_EQ(getAppManager(), nullptr);
  const DocumentContext& context = documentContext();
  EXPECT_EQ(context.document(), nullptr);
  EXPECT_EQ(context.bridgeModel(), nullptr);
  EXPECT_EQ(context.loadManager(), nullptr);
  EXPECT_EQ(context.specification(), nullptr);
  EXPECT_EQ(context.settings(), nullptr);
  EXPECT_EQ(context.programVersion(), nullptr);
  EXPECT_EQ(context.userUnitSystem(), 1);
  EXPECT_FALSE(context.isBatchMode());
}

TEST(DocumentContext, TheNewestManagerIsTheOpenDocumentAndFillsItsContext) {
  ModelEnvironment environment(ModelEnvironment::kSI, SpecKind::LrfdSI);
  AppManager& manager = environment.manager();
  manager.reset();
  // The reference is kept across the clear() below, which shows that one context follows its
  // document's changes and is not a snapshot.
  const DocumentContext& context = documentContext();
  EXPECT_EQ(&context, &manager.context());
  EXPECT_EQ(context.document(), &manager);
  EXPECT_EQ(context.bridgeModel(), manager.getBridgeModel());
  EXPECT_EQ(context.loadManager(), manager.getLoadManager());
  EXPECT_EQ(context.specification(), manager.getSpecification());
  EXPECT_EQ(context.userUnitSystem(), 0);
  EXPECT_EQ(context.find<BridgeGeometry>(), manager.getBridgeModel());
  EXPECT_NE(context.find<SpanOrder>(), nullptr);

  // A document without a model has no geometry, as before its first reset.
  manager.clear();
  EXPECT_EQ(context.bridgeModel(), nullptr);
  EXPECT_EQ(context.find<BridgeGeometry>(), nullptr);
  EXPECT_EQ(context.find<SpanOrder>(), nullptr);
}

TEST(DocumentContext, AGuardOverlaysTheDocumentAndPutsItBackOnEveryExit) {
  ModelEnvironment environment(ModelEnvironment::kUS, SpecKind::LrfdUS);
  AppManager& manager = environment.manager();
  manager.reset();
  // The services are declared before the guards and so outlive them; the guards are given only
  // their addresses.
  FlatGeometry outer(10.0), inner(20.0);
  OneSetTendons tendons;
  {
    ScopedDocumentContext first;
    first.set<BridgeGeometry>(&outer);
    EXPECT_EQ(documentContext().find<BridgeGeometry>(), &outer);
    // Everything not filled in still comes from the document.
    EXPECT_EQ(documentContext().document(), &manager);
    EXPECT_EQ(documentContext().bridgeModel(), manager.getBridgeModel());
    EXPECT_EQ(documentContext().find<SpanOrder>(), manager.context().find<SpanOrder>());
    try {
      ScopedDocumentContext second;
      second.set<BridgeGeometry>(&inner);
      second.set<TendonLoadSource>(&tendons);
      EXPECT_EQ(documentContext().find<BridgeGeometry>(), &inner);
      EXPECT_EQ(documentContext().get<TendonLoadSource>().getTendonLoadSets().size(), 1u);
      // reportError throws, so the inner guard is destroyed by stack unwinding and not by reaching
      // the end of its block.
      reportError("leaves the scope");
    } catch (const MsgErrException&) {
    }
    // Ending the inner guard brings back the outer guard's geometry, not the document's. The
    // tendon service, which only the inner guard had set, is gone.
    EXPECT_EQ(documentContext().find<BridgeGeometry>(), &outer);
    EXPECT_NE(documentContext().find<TendonLoadSource>(), &tendons);
  }
  EXPECT_EQ(&documentContext(), &manager.context());
  EXPECT_EQ(documentContext().find<BridgeGeometry>(), manager.getBridgeModel());
}

TEST(DocumentContext, AGuardThatOutlivesItsDocumentNoLongerReachesIt) {
  FlatGeometry geometry(5.0);
  // Held by pointer so that the document can be destroyed while the guard is still alive; ordinary
  // scoping would end the guard first.
  auto environment = std::make_unique<ModelEnvironment>(ModelEnvironment::kUS, SpecKind::LrfdUS);
  environment->manager().reset();
  {
    ScopedDocumentContext guard;
    guard.set<BridgeGeometry>(&geometry);
    environment.reset();
    // The guard's context must now report null for what came from the document, not a dangling
    // pointer, while the geometry set on the guard itself still answers.
    EXPECT_EQ(documentContext().document(), nullptr);
    EXPECT_EQ(documentContext().bridgeModel(), nullptr);
    EXPECT_EQ(documentContext().find<BridgeGeometry>(), &geometry);
  }
  // Ending the guard must not bring the destroyed manager back as the open document.
  EXPECT_EQ(getAppManager(), nullptr);
  EXPECT_EQ(documentContext().find<BridgeGeometry>(), nullptr);
}

}  // namespace
