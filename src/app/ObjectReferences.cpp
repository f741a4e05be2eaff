#include "app/ObjectReferences.h"

#include <string>
#include <utility>
#include <vector>

#include "loads/LaneLayout.h"
#include "loads/LoadManager.h"
#include "loads/LoadMembers.h"
#include "model/Bent.h"
#include "model/BridgeModelInput.h"
#include "model/BridgeSupport.h"
#include "model/Column.h"
#include "model/ColumnType.h"
#include "model/ParabolicPath.h"
#include "model/PrestressCable.h"
#include "model/ReinfFlex.h"
#include "model/ReinfFlexRow.h"
#include "model/ReinfShear.h"
#include "model/ReinfShearStirrup.h"
#include "model/Span.h"
#include "model/Stiffness.h"
#include "sections/BaseMaterial.h"
#include "sections/BaseShape.h"
#include "sections/BridgeObject.h"
#include "sections/PrestressMaterial.h"
#include "sections/SteelMaterial.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"

namespace object_references {
namespace {

std::string quoted(const std::string& name) {
  return "\"" + name + "\"";
}

// Each row of the lane layout with its words ("row 2 of Set 1 on the Superstructure page of Number
// of LL Lanes"), until the visitor answers true.
template <class Visit>
void forEachLaneRow(const LoadManager* loads, Visit visit) {
  const LaneLayout* layout = loads != nullptr ? loads->getLaneLayout() : nullptr;
  if (layout == nullptr) return;
  for (const auto& [list, page] : {std::pair{"super", "Superstructure"}, std::pair{"sub", "Substructure"}}) {
    std::vector<LaneDistrib> distributions;
    layout->getDistributions(list, distributions);
    for (std::size_t set = 0; set < distributions.size(); ++set) {
      const std::vector<LaneLayInfo>& entries = distributions[set].entries;
      for (std::size_t row = 0; row < entries.size(); ++row)
        if (visit(entries[row], "row " + std::to_string(row + 1) + " of Set " + std::to_string(set + 1) +
                                    " on the " + page + " page of Number of LL Lanes"))
          return;
    }
  }
}

// The words of one referrer kind are here and nowhere else, so that a refusal and the dialog a
// user opens to resolve it speak alike.
class Referrers {
 public:
  Referrers(const BridgeModelInput& input, const LoadManager* loads, const PersistentObject* object)
      : input_(input), loads_(loads), object_(object) {}

  std::vector<std::string> find() {
    if (object_ == nullptr) return {};
    spans();
    columnTypes();
    columns();
    substructureStiffnesses();
    cables();
    reinforcement();
    laneLayout();
    placedLoads();
    vehicles();
    return found_;
  }

 private:
  template <class T>
  bool is(const T* candidate) const {
    return candidate != nullptr && static_cast<const PersistentObject*>(candidate) == object_;
  }
  template <class T>
  bool anyIs(const std::vector<T*>& candidates) const {
    for (const T* candidate : candidates)
      if (is(candidate)) return true;
    return false;
  }
  void add(std::string text) { found_.push_back(std::move(text)); }

  void spans() {
    for (int i = 0; i < input_.getNumSpans(); ++i) {
      const Span& span = *input_.getSpan(i);
      if (anyIs(span.getSectionShapes())) add("the cross sections of " + span.getName() + " in Spans");
      if (anyIs(span.getMaterials())) add("the materials of " + span.getName() + " in Spans");
      if (stiffness() && span.countStiffnessUses(stiffness()) > 0)
        add("the connections of " + span.getName() + " in Spans");
    }
  }
  void columnTypes() {
    for (int i = 0; i < input_.getNumColumnTypes(); ++i) {
      const ColumnType& type = *input_.getColumnType(i);
      const BaseShape* shape = dynamic_cast<const BaseShape*>(object_);
      const BaseMaterial* material = dynamic_cast<const BaseMaterial*>(object_);
      if ((shape && type.countSectionUses(shape) > 0) || (material && type.countMaterialUses(material) > 0))
        add("column type " + quoted(type.getName()) + " in Column Types");
    }
  }
  void columns() {
    for (int i = 0; i < input_.getNumColumns(); ++i) {
      const Column& column = *input_.getColumn(i);
      const std::string where =
          column.getName() +
          (column.getBent() != nullptr ? " of " + column.getBent()->getName() : std::string());
      if (is(column.getColumnType())) add(where + " in Bents");
      if (stiffness() && column.countStiffnessUses(stiffness()) > 0)
        add("the connections of " + where + " in Bents");
    }
  }
  void substructureStiffnesses() {
    if (!stiffness()) return;
    for (int i = 0; i < input_.getNumBents(); ++i)
      if (input_.getBent(i)->countStiffnessUses(stiffness()) > 0)
        add("the connections of " + input_.getBent(i)->getName() + " in Bents");
    for (int i = 0; i < input_.getNumBridgeSupports(); ++i)
      if (input_.getBridgeSupport(i)->countStiffnessUses(stiffness()) > 0)
        add("the connections of " + input_.getBridgeSupport(i)->getName() + " in Supports");
    const BridgeSupport* generated = input_.getTheDefaultSupport();
    bool byGenerated = generated != nullptr && generated->countStiffnessUses(stiffness()) > 0;
    for (int i = 0; i < input_.getNumDefaultSupports() && !byGenerated; ++i)
      byGenerated = input_.getDefaultSupport(i)->countStiffnessUses(stiffness()) > 0;
    if (byGenerated) add("the connections of the generated supports in Supports");
  }
  void cables() {
    for (int i = 0; i < input_.getNumPrestressCables(); ++i) {
      const PrestressCable& cable = *input_.getPrestressCable(i);
      const std::string name = "cable " + quoted(cable.getName()) + " in Prestress Cable Paths";
      if (is(cable.getMaterial())) add("the material of " + name);
      const std::vector<ParabolicPath> paths = cable.getCablePaths();
      for (std::size_t p = 0; p < paths.size(); ++p)
        if (is(paths[p].getSpan())) add("segment " + std::to_string(p + 1) + " of " + name);
    }
  }
  void reinforcement() {
    const auto* material = dynamic_cast<const BaseMaterial*>(object_);
    // A group along a span names it; any group may name steel.
    const auto ask = [&](const auto& reinf, const auto* alongSpan, const char* kind, const char* dialog) {
      if ((alongSpan != nullptr && is(alongSpan->getSpan())) ||
          (material && reinf.usesMaterial(material) > 0))
        add(std::string(kind) + " reinforcement " + quoted(reinf.getName()) + " in " + dialog);
    };
    for (int i = 0; i < input_.getNumReinforcementFlexure(); ++i) {
      const ReinfFlex& reinf = *input_.getReinforcementFlexure(i);
      ask(reinf, dynamic_cast<const ReinfFlexRow*>(&reinf), "flexural", "Flexural Reinforcement");
    }
    for (int i = 0; i < input_.getNumReinforcementShear(); ++i) {
      const ReinfShear& reinf = *input_.getReinforcementShear(i);
      ask(reinf, dynamic_cast<const ReinfShearStirrup*>(&reinf), "shear", "Shear Reinforcement");
    }
  }
  void laneLayout() {
    forEachLaneRow(loads_, [this](const LaneLayInfo& row, const std::string& words) {
      if (is(row.bridgeObject)) add(words);
      return false;
    });
  }
  void placedLoads() {
    // A load that keeps another member loses this one in the delete's own step.
    const auto* member = dynamic_cast<const BridgeObject*>(object_);
    if (loads_ == nullptr || member == nullptr) return;
    if (std::string load = load_members::findLoadStandingOnlyOn(*loads_, member); !load.empty())
      add(std::move(load) + ", which stands on nothing else");
  }
  void vehicles() {
    if (loads_ == nullptr) return;
    std::vector<LiveLoadVehicle*> all;
    std::vector<int> active;
    loads_->getVehicles(all, active);
    for (const LiveLoadVehicle* vehicle : all) {
      if (vehicle == nullptr) continue;
      for (int entry = 0; entry < vehicle->getNumEnvelopeVehicles(); ++entry)
        if (is(vehicle->getLongTruck(entry)) || is(vehicle->getLaneLoad(entry))) {
          add("live load vehicle " + quoted(vehicle->getName()) + " in Live Load Vehicles");
          break;
        }
    }
  }

  const Stiffness* stiffness() const { return dynamic_cast<const Stiffness*>(object_); }

  const BridgeModelInput& input_;
  const LoadManager* loads_;
  const PersistentObject* object_;
  std::vector<std::string> found_;
};

}  // namespace

std::vector<std::string> referrersOf(const BridgeModelInput& input, const LoadManager* loads,
                                     const PersistentObject* object) {
  return Referrers(input, loads, object).find();
}

std::string findLostReference(const BridgeModelInput& input, const LoadManager* loads) {
  std::string lost;
  forEachLaneRow(loads, [&](const LaneLayInfo& row, const std::string& words) {
    const BridgeObject* object = row.bridgeObject;
    if (object == nullptr || input.getSpanIndex(object) >= 0 || input.getBentIndex(object) >= 0 ||
        input.getBridgeSupportIndex(object) >= 0 || input.getDefaultSupportIndex(object) >= 0)
      return false;
    lost = words;
    return true;
  });
  return lost;
}

std::string deleteRefusal(const BridgeModelInput& input, const LoadManager* loads,
                          const PersistentObject* object, const std::string& name) {
  const std::vector<std::string> referrers = referrersOf(input, loads, object);
  if (referrers.empty()) return {};
  std::string text = name + " is used by " + referrers.front();
  if (referrers.size() > 1) text += " and " + std::to_string(referrers.size() - 1) + " more";
  return text + ".  Change or delete " + (referrers.size() > 1 ? "those" : "that") + " first.";
}

}  // namespace object_references
