#include "structural/SplineModel.h"

void SplineModel::buildModel() {}

void SplineModel::solve() {}

void SplineModel::provideData(DataTransport& record) {
  (void)record;
}

void SplineModel::exportSAP(const std::string& path, const SAPinput& parameters) {
  (void)path;
  (void)parameters;
}

void SplineModel::writeFEInput(const std::string& path) {
  (void)path;
}

void SplineModel::writeFEInputAndResults(const std::string& path) {
  (void)path;
}
