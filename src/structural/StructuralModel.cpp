/*
 * Ties an FE analysis to its driver for one shared lifetime, releasing the driver first.
 */
#include "structural/StructuralModel.h"

#include <stdexcept>

#include "fe/FE_Analysis.h"
#include "structural/FE_DriverInterface.h"

StructuralModel::StructuralModel(std::unique_ptr<FE_DriverInterface> driver)
    : analysis_(std::make_unique<FE_Analysis>()), driver_(std::move(driver)) {
  // Tests the member, because the parameter is already null after the move.
  if (!driver_) throw std::invalid_argument("A structural model needs an FE driver");
  driver_->setAnalysis(analysis_.get());
}

StructuralModel::~StructuralModel() {
  driver_.reset();
  analysis_.reset();
}
