#pragma once

#include <string>
#include <vector>

#include "core/DataTransport.h"
#include "model/TransportSupport.h"

class BridgeObject;

// Hinge-curl results (ProviderKind::loadManager): one row of six values per result step of every hinge-curl
// object of the bridge object (of every object when it is null).
class TransportHinge : public DataTransport {
 public:
  std::string getClassName() const override { return "TransportHinge"; }

  void setBridgeObject(BridgeObject* object) { bridgeObject_ = object; }
  BridgeObject* getBridgeObject() const { return bridgeObject_; }
  void addRow(const SixValues& values) { rows_.push_back(values); }
  // Value k of every row, in row order.
  std::vector<double> getComponent(int k) const { return columnOf("TransportHinge", rows_, k); }

 private:
  BridgeObject* bridgeObject_ = nullptr;
  std::vector<SixValues> rows_;
};
