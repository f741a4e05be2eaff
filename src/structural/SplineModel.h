#pragma once

#include <string>

class DataTransport;
class SAPinput;

// The finite-element model of the current analysis, built from the bridge model. For now it
// builds nothing and answers no request.
class SplineModel {
 public:
  SplineModel() = default;
  SplineModel(const SplineModel&) = delete;
  SplineModel& operator=(const SplineModel&) = delete;
  virtual ~SplineModel() = default;

  virtual void buildModel();
  virtual void solve();
  // Provider kind 3.
  virtual void provideData(DataTransport& record);

  virtual void exportSAP(const std::string& path, const SAPinput& parameters);
  virtual void writeFEInput(const std::string& path);
  virtual void writeFEInputAndResults(const std::string& path);
};
