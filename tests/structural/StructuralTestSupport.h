/*
 * Supplies inputs for structural-model tests: a driver that counts and records instead of
 * exporting, and builders for a rectangle, a spring, a span and a column. A test makes a shape
 * first, then passes its raw pointer to the span or column builder. The returned inputs do not own
 * that shape, so the caller keeps it alive as long as they are used.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sections/SolidShapes.h"
#include "structural/FE_DriverInterface.h"
#include "structural/FrameInput.h"

// Hands out identifiers the way the real driver does; exports are not needed here.
class CountingDriver : public FE_DriverInterface {
 public:
  void setAnalysis(FE_Analysis* analysis) override { analysis_ = analysis; }
  std::string nextMaterialId() override { return std::to_string(++material_); }
  std::string nextCrossSectionId() override { return std::to_string(++section_); }
  std::string nextNodeId() override { return std::to_string(++node_); }
  std::string nextElementId() override { return std::to_string(++member_); }
  // Links and springs draw on the element counter, so the three kinds share one number sequence:
  // an element, a link and a spring requested in turn get "0", "1" and "2".
  std::string nextLinkId() override { return nextElementId(); }
  std::string nextSpringId() override { return nextElementId(); }
  std::string nextLoadCaseId() override { return std::to_string(++loadCase_); }
  void noteCrossSectionCount() override { ++notes; }
  // The save calls write no file; each appends its kind and path to one list, which therefore also
  // keeps the call order.
  void saveInputAndResults(const std::string& path) override { saved.push_back("results " + path); }
  void saveInput(const std::string& path) override { saved.push_back("input " + path); }
  void saveSAP2000(const std::string& path, const SAPinput&, const std::vector<std::string>&) override {
    saved.push_back("sap " + path);
  }

  FE_Analysis* analysis_ = nullptr;
  int notes = 0;
  std::vector<std::string> saved;

 private:
  // Counters are incremented before use, so starting at -1 makes the first identifier "0".
  int material_ = -1, section_ = -1, node_ = -1, member_ = -1, loadCase_ = -1;
};

inline std::unique_ptr<RectangleShape> makeRectangle(double width, double depth) {
  auto shape = std::make_unique<RectangleShape>();
  shape->setWidth(width);
  shape->setDepth(depth);
  shape->compute();
  return shape;
}

// A diagonal spring: stiff in every component unless free.
inline FrameSpring diagonalSpring(double k, Point3D axis1 = Point3D(1, 0, 0),
                                  Point3D axis2 = Point3D(0, 1, 0)) {
  FrameSpring spring;
  // The stiffness is a 6x6 matrix stored flat, so a step of 7 lands on the diagonal: 0, 7, 14 up
  // to 35.
  for (int i = 0; i < 6; ++i) spring.stiffness[static_cast<std::size_t>(i * 7)] = k;
  spring.axis1 = axis1;
  spring.axis2 = axis2;
  return spring;
}

// A straight level span along x from x0, centroid line at y.
inline SpanInput straightSpan(const std::string& name, double x0, double length, double y,
                              const BaseShape* shape) {
  SpanInput span;
  span.name = name;
  span.length = length;
  span.evenNodes = 0;
  span.materials = {0};
  span.materialDistances = {0.0};
  // The same shape at both ends keeps the section constant along the span.
  span.sectionShapes = {shape, shape};
  span.sectionDistances = {0.0, length};
  // Captures by value, so the function stays valid after this builder returns. With x0 = 10, d = 5
  // gives x = 15.
  span.centroidPoint = [x0, y](double d) { return Point3D(x0 + d, y, 0.0); };
  return span;
}

// A vertical column at (x, z) with its bottom at y0.
inline ColumnInput straightColumn(const std::string& name, double x, double z, double y0, double height,
                                  const BaseShape* shape) {
  ColumnInput column;
  column.name = name;
  column.height = height;
  column.evenNodes = 0;
  column.materials = {0};
  column.materialDistances = {0.0};
  column.sectionShapes = {shape, shape};
  column.sectionDistances = {0.0, height};
  // Distance runs upward from the bottom and the char argument is ignored; d = height gives the
  // same point as topPoint below.
  column.axisPoint = [x, y0, z](double d, char) { return Point3D(x, y0 + d, z); };
  column.webVector = Point3D(1.0, 0.0, 0.0);
  column.topPoint = Point3D(x, y0 + height, z);
  column.bentLinePoint = Point3D(x, y0 + height, z);
  return column;
}
