#pragma once

// A bridge for the reinforcement and cable pages: three spans in order, two steels, one
// prestressing steel and one concrete; and an owner that counts the pages' edit notices.

#include <memory>
#include <string>

#include "model/BridgeBuilder.h"
#include "sections/PrestressMaterial.h"
#include "sections/SteelMaterial.h"
#include "sheets/PageEditOwner.h"

namespace page_test {

struct ReinforcementModel {
  ReinforcementModel() {
    bridge = bridge_test::buildThreeSpanBridge(model);
    steel = add(std::make_unique<SteelMaterial>(), "Grade 60");
    strand = add(std::make_unique<PrestressMaterial>(), "Strand 270");
    otherSteel = add(std::make_unique<SteelMaterial>(), "Grade 75");
  }
  template <class M>
  const BaseMaterial* add(std::unique_ptr<M> material, const std::string& name) {
    material->setName(name);
    const BaseMaterial* made = material.get();
    input().insertMaterial(std::move(material), -1);
    return made;
  }
  BridgeModelInput& input() { return *model.getModelInput(); }

  BridgeModel model;
  bridge_test::ThreeSpanBridge bridge{};
  const BaseMaterial* steel = nullptr;
  const BaseMaterial* strand = nullptr;
  const BaseMaterial* otherSteel = nullptr;
};

class CountingOwner : public PageEditOwner {
 public:
  void onPageEdited() override { ++edits; }
  int edits = 0;
};

}  // namespace page_test
