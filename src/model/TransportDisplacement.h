#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/DataTransport.h"
#include "geometry/Point3D.h"
#include "model/Transport6DOF.h"
#include "model/TransportSupport.h"

class BridgeObject;

// The loads of a displacement request besides RequestLoad's unit to tendon, which the structural
// model answers.
namespace DisplacementLoad {
enum : int {
  camber = 7,  // the load manager's; a null member asks for every camber object
  none = 8
};
}  // namespace DisplacementLoad

// The six displacement components along a member for one load. One row of three translations and
// three rotations per result position.
class TransportDisplacement : public DataTransport {
 public:
  std::string getClassName() const override { return "TransportDisplacement"; }

  void setMember(BridgeObject* member) { member_ = member; }
  BridgeObject* getMember() const { return member_; }
  void setLoadType(int type) { loadType_ = type; }
  int getLoadType() const { return loadType_; }
  void setLoadKey(int first, int second) { loadKey_ = {first, second}; }
  bool hasLoadKey() const { return !loadKey_.empty(); }
  // Key 0 or 1; raises std::out_of_range before a key is set.
  int getLoadKey(int index) const;
  void setLoadCase(int loadCase) { loadCase_ = loadCase; }
  int getLoadCase() const { return loadCase_; }

  void addNodeText(std::string text) { nodeTexts_.push_back(std::move(text)); }
  void addDistance(double distance) { distances_.push_back(distance); }
  void addLocation(const Point3D& location) { locations_.push_back(location); }
  void addValues(const SixValues& values) { rows_.push_back(values); }

  std::vector<std::string> getNodeTexts() const { return nodeTexts_; }
  std::vector<double> getDistances() const { return distances_; }
  std::vector<Point3D> getLocations() const { return locations_; }
  // Value k of every row, in row order.
  std::vector<double> getComponent(int k) const { return columnOf("TransportDisplacement", rows_, k); }

 private:
  BridgeObject* member_ = nullptr;
  int loadType_ = DisplacementLoad::none;
  std::vector<int> loadKey_;
  int loadCase_ = -1;
  std::vector<std::string> nodeTexts_;
  std::vector<double> distances_;
  std::vector<Point3D> locations_;
  std::vector<SixValues> rows_;
};
