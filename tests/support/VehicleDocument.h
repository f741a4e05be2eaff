#pragma once

// A document of the specification and the vehicles alone, in a document's order: the
// specification first, then the vehicles that refer to its libraries.

#include <memory>
#include <string>
#include <vector>

#include "core/Persistence.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/Specification.h"

struct SpecVehiclesDocument : PersistentObject {
  explicit SpecVehiclesDocument(Specification& s) : spec(s) {}
  void persist(Persistence& persistence) override {
    persistence.transferObject("Specification", spec);
    VehicleFactory factory;
    persistence.transferOwnedList("Vehicles", vehicles, &factory);
  }
  std::string getClassName() const override { return "Document"; }
  Specification& spec;
  std::vector<std::unique_ptr<LiveLoadVehicle>> vehicles;
};
