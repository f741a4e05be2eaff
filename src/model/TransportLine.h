#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/DataTransport.h"
#include "geometry/Point3D.h"

class BridgeObject;

// The 3-D lines of one model object to draw. Line types: 0 member lines with label, 1 section
// outlines, 2 section interiors of box and T girders, 3 prestress cable, 4 flexural reinforcement
// row, 5 stirrups (all ProviderKind::bridgeModel); 6 frame elements and 7 link elements of the object's part
// of the finite-element model, one text per segment (ProviderKind::structuralModel); 8 none.
class TransportLine : public DataTransport {
 public:
  std::string getClassName() const override { return "TransportLine"; }

  void setBridgeObject(BridgeObject* object) { bridgeObject_ = object; }
  BridgeObject* getBridgeObject() const { return bridgeObject_; }
  void setLineType(int type) { lineType_ = type; }
  int getLineType() const { return lineType_; }

  void addSegment(const Point3D& start, const Point3D& end) {
    segmentStarts_.push_back(start);
    segmentEnds_.push_back(end);
  }
  void addSegmentText(std::string text) { segmentTexts_.push_back(std::move(text)); }
  void setLabel(std::string text, const Point3D& point) {
    labelText_ = std::move(text);
    labelPoint_ = point;
  }

  std::vector<Point3D> getSegmentStarts() const { return segmentStarts_; }
  std::vector<Point3D> getSegmentEnds() const { return segmentEnds_; }
  std::vector<std::string> getSegmentTexts() const { return segmentTexts_; }
  std::string getLabelText() const { return labelText_; }
  Point3D getLabelPoint() const { return labelPoint_; }

  // Ready for the next request of the same consumer; the label point stays.
  void clear() {
    segmentStarts_.clear();
    segmentEnds_.clear();
    segmentTexts_.clear();
    labelText_.clear();
  }

 private:
  BridgeObject* bridgeObject_ = nullptr;
  int lineType_ = 8;
  std::vector<Point3D> segmentStarts_;
  std::vector<Point3D> segmentEnds_;
  std::vector<std::string> segmentTexts_;
  std::string labelText_;
  Point3D labelPoint_;
};
