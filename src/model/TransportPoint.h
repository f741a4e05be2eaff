/*
 * Carries one request for a point set together with its answer, the locations and texts that are
 * appended one at a time and handed out as copies.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/DataTransport.h"
#include "geometry/Point3D.h"

// Node positions of the finite-element model (ProviderKind::structuralModel). Only point set 0, the nodes, is
// answered.
class TransportPoint : public DataTransport {
 public:
  std::string getClassName() const override { return "TransportPoint"; }

  void setPointSet(int set) { pointSet_ = set; }
  int getPointSet() const { return pointSet_; }
  void addLocation(const Point3D& location) { locations_.push_back(location); }
  void addText(std::string text) { texts_.push_back(std::move(text)); }
  std::vector<Point3D> getLocations() const { return locations_; }
  std::vector<std::string> getTexts() const { return texts_; }

 private:
  // Starts at 1, so a request for the nodes has to select set 0 explicitly.
  int pointSet_ = 1;
  std::vector<Point3D> locations_;
  std::vector<std::string> texts_;
};
