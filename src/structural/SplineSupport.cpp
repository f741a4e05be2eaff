/*
 * Creates one fixed ground node at the support, the column's bottom or the origin. generate
 * dereferences the analysis and the driver, so setAnalysis must come first.
 */
#include "structural/SplineSupport.h"

#include "fe/FE_Analysis.h"
#include "fe/FE_NodalConstraint.h"
#include "structural/FrameBuilding.h"
#include "structural/FrameInput.h"

void SplineSupport::setAnalysis(FE_Analysis* analysis, FE_DriverInterface* driver) {
  analysis_ = analysis;
  driver_ = driver;
}

void SplineSupport::generate() {
  Point3D point(0.0, 0.0, 0.0);
  if (support_)
    point = support_->location;
  else if (column_)
    point = column_->axisPoint(0.0, '0');
  node_ = frame_building::createNode(*analysis_, *driver_, point);
  auto* constraint = static_cast<FE_NodalConstraint*>(analysis_->createConstraint(0));
  constraint->setNodes({node_});
  // Two fields of three components each hold all six degrees of freedom at zero.
  constraint->addField(0, {1, 1, 1}, {0.0, 0.0, 0.0});
  constraint->addField(1, {1, 1, 1}, {0.0, 0.0, 0.0});
}
