#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/DataTransport.h"
#include "geometry/Point3D.h"

class BridgePoint;
class PrestressCable;
class PrestressMaterial;
class TendonPrestressLoss;

// The tendons that cross one section (ProviderKind::prestressLosses), in the frame's tendon order, each with
// its steel material, its position at the section and its steel area. Read the vectors only when
// found is true.
class TransportPSreinf : public DataTransport {
 public:
  std::string getClassName() const override { return "TransportPSreinf"; }

  void setPoint(BridgePoint* point) { point_ = point; }
  BridgePoint* getPoint() const { return point_; }
  void setFound(bool found) { found_ = found; }
  bool isFound() const { return found_; }

  void setTendons(std::vector<TendonPrestressLoss*> tendons) { tendons_ = std::move(tendons); }
  std::vector<TendonPrestressLoss*> getTendons() const { return tendons_; }
  void setMaterials(std::vector<PrestressMaterial*> materials) { materials_ = std::move(materials); }
  std::vector<PrestressMaterial*> getMaterials() const { return materials_; }
  void setLocations(std::vector<Point3D> locations) { locations_ = std::move(locations); }
  std::vector<Point3D> getLocations() const { return locations_; }
  void setAreas(std::vector<double> areas) { areas_ = std::move(areas); }
  std::vector<double> getAreas() const { return areas_; }
  // Each tendon's cable, in the same order: the key under which the tendon's forces are asked for.
  void setCables(std::vector<PrestressCable*> cables) { cables_ = std::move(cables); }
  std::vector<PrestressCable*> getCables() const { return cables_; }

 private:
  BridgePoint* point_ = nullptr;
  bool found_ = false;
  std::vector<TendonPrestressLoss*> tendons_;
  std::vector<PrestressMaterial*> materials_;
  std::vector<Point3D> locations_;
  std::vector<double> areas_;
  std::vector<PrestressCable*> cables_;
};
