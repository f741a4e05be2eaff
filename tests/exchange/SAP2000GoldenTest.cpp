// A whole table file of a small model against its golden file (every line checked by hand).
// ORVALE_UPDATE_GOLDEN=1 rewrites the file instead.

#include <gtest/gtest.h>

#include <string>

#include "exchange/GoldenLines.h"
#include "exchange/SAP2000TableWriter.h"
#include "exchange/SAP2000TestSupport.h"
#include "fe/FE_ElementLoad.h"
#include "fe/FE_LoadCase.h"
#include "fe/FE_Matrix.h"
#include "fe/FE_NodalConstraint.h"

namespace sap_golden_test {

using namespace sap_test;

// Two spans of 40 ft on a support, a column tied to the deck, and a spring under the column;
// a dead load case with self weight and an added dead load case.
TEST(SAP2000Golden, ASmallBridge) {
  FE_Analysis fe;
  FE_Material* material = concrete(fe, "0");
  FE_CrossSection* deck = beamSection(fe, "0", 48.0, 600.0, 250.0, 120.0);
  FE_CrossSection* deckEnd = beamSection(fe, "1", 60.0, 700.0, 300.0, 150.0);
  FE_CrossSection* column = beamSection(fe, "2", 12.5, 12.0, 12.0, 20.0);
  FE_Node* n0 = node(fe, "0", 0.0, 20.0, 0.0);
  FE_Node* n1 = node(fe, "1", 40.0, 20.0, 0.0);
  FE_Node* n2 = node(fe, "2", 80.0, 22.0, 0.0);
  FE_Node* n3 = node(fe, "3", 40.0, 18.0, 0.0);
  FE_Node* n4 = node(fe, "4", 40.0, 0.0, 0.0);
  FE_Node* n5 = node(fe, "5", 40.0, 0.0, 0.0);
  frame(fe, "0", n0, n1, material, {{0.0, deckEnd}, {10.0, deck}});
  ME_Frame* sloped = frame(fe, "1", n1, n2, material, {{0.0, deck}});
  frame(fe, "2", n4, n3, material, {{0.0, column}}, {1.0, 0.0, 0.0});
  fe.createMeta("3", 2)->setNodes({n1, n3});
  FE_Matrix k(6, 6);
  const double terms[6] = {2.5e6, 4e8, 2.5e6, 1e10, 2e10, 3e10};
  for (int d = 0; d < 6; ++d) k.at(d, d) = terms[d];
  spring(fe, "4", {n5, n4}, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0})->setStiffness(k);
  auto* ends = static_cast<FE_NodalConstraint*>(fe.createConstraint(0));
  ends->addNode(n0);
  ends->addNode(n2);
  ends->addField(0, {0, 1, 1}, {0.0, 0.0, 0.0});
  ends->addField(1, {1, 0, 0}, {0.0, 0.0, 0.0});
  auto* ground = static_cast<FE_NodalConstraint*>(fe.createConstraint(0));
  ground->addNode(n5);
  ground->addField(0, {1, 1, 1}, {0.0, 0.0, 0.0});
  ground->addField(1, {1, 1, 1}, {0.0, 0.0, 0.0});

  fe.createLoadCase("0");  // a unit load case, not exported
  FE_LoadCase* dead = fe.createLoadCase("1");
  FE_BodyForce* weight = dead->addBodyForce();
  weight->setMagnitude(1.0);
  weight->setDirection({0.0, -1.0, 0.0});
  FE_LoadCase* added = fe.createLoadCase("2");
  FE_ElementLoad* wearing = added->addElementLoad();
  wearing->setLoadType(FE_ElementLoad::kDistributedForce);
  wearing->addElement(fe.getMeta("0"));
  wearing->setEndPoint({40.0, 0.0, 0.0});
  wearing->setMagnitudes({0.0, -1200.0, 0.0, 0.0, -1200.0, 0.0});
  FE_ElementLoad* barrier = added->addElementLoad();
  barrier->setLoadType(FE_ElementLoad::kConcentrated);
  barrier->addElement(sloped);
  barrier->setStartPoint({12.5, 0.0, 0.0});
  barrier->setMagnitudes({0.0, -10000.0, 0.0, 0.0, 0.0, 5000.0});

  exchange_test::expectGoldenFile("sap2000/small-bridge.b2k.txt",
                                  exchange_test::joinedLines(SAP2000TableWriter(fe, {"1", "2"}).write()));
}

}  // namespace sap_golden_test
