#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/DataTransport.h"

class FlexDesignInfo;
class FlexureFaceResults;
class ShearCheckResults;
class ShearDesignInfo;

// The flexure and shear check data of every check section (ProviderKind::codeChecks), one entry per
// section in section order. The request name selects what is filled:
//   "all"        top and bottom flexure, flexure design, shear data, shear design
//   "flex_all"   top and bottom flexure, flexure design
//   "flex_dat"   top and bottom flexure
//   "flex_des"   flexure design
//   "shear_all"  shear data, shear design
//   "shear_dat"  shear data
//   "shear_des"  shear design
// Names are compared exactly; any other name fills nothing.
class TransportBeamSpecCheck : public DataTransport {
 public:
  std::string getClassName() const override { return "TransportBeamSpecCheck"; }

  void setRequest(std::string name) { request_ = std::move(name); }
  std::string getRequest() const { return request_; }

  // What the request name selects, for the provider.
  bool wantsFlexureData() const;
  bool wantsFlexureDesign() const;
  bool wantsShearData() const;
  bool wantsShearDesign() const;

  void setTopFlexure(std::vector<FlexureFaceResults*> results) { topFlexure_ = std::move(results); }
  std::vector<FlexureFaceResults*> getTopFlexure() const { return topFlexure_; }
  void setBottomFlexure(std::vector<FlexureFaceResults*> results) { bottomFlexure_ = std::move(results); }
  std::vector<FlexureFaceResults*> getBottomFlexure() const { return bottomFlexure_; }
  void setFlexureDesign(std::vector<FlexDesignInfo*> designs) { flexureDesign_ = std::move(designs); }
  std::vector<FlexDesignInfo*> getFlexureDesign() const { return flexureDesign_; }
  void setShearData(std::vector<ShearCheckResults*> results) { shearData_ = std::move(results); }
  std::vector<ShearCheckResults*> getShearData() const { return shearData_; }
  void setShearDesign(std::vector<ShearDesignInfo*> designs) { shearDesign_ = std::move(designs); }
  std::vector<ShearDesignInfo*> getShearDesign() const { return shearDesign_; }

 private:
  std::string request_ = "all";
  std::vector<FlexureFaceResults*> topFlexure_;
  std::vector<FlexureFaceResults*> bottomFlexure_;
  std::vector<FlexDesignInfo*> flexureDesign_;
  std::vector<ShearCheckResults*> shearData_;
  std::vector<ShearDesignInfo*> shearDesign_;
};
