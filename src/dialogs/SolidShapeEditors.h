#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogs/ShapeEditor.h"

// The editors of the simple solid sections: rectangle, circle, oblong, octagon and hexagon. Each
// holds the name and its dimensions as texts in the user's "minor_length" unit, and the circle and
// the oblong their outline point count. Three sets are kept: as first shown (the change test
// compares with them), as bound by the dialog's exchange at OK (what is stored), and as the fields
// read now (the live check behind the properties and the preview). The exchange and the live
// check word and order their messages differently; both tables are the kind's.
class SolidShapeEditor : public ShapeEditor {
 public:
  // Texts: the name first, then the kind's dimensions in order.
  std::vector<std::string> shownTexts;
  // The stored dimensions the shown texts were made from: a text still as shown stores its own.
  std::vector<double> shownValues;
  std::vector<std::string> boundTexts;
  std::vector<std::string> liveTexts;
  int shownPoints = 0;
  int boundPoints = 0;
  std::string livePoints;

  // The controls of the dimensions, in the kind's order.
  virtual std::vector<int> dimensionIds() const = 0;
  virtual bool hasPoints() const { return false; }
  // The exchange's message for an empty name.
  virtual std::string nameMessage() const = 0;

  void showShape(const BaseShape& shape) override;
  void storeShape(BaseShape& shape) const override;
  bool isModified() const override;
  std::string buildShape(BaseShape& shape) const override;

  // The exchange's checks, each run right after its field is read: the name (trimmed here), each
  // dimension (its conversion, then the kind's tests on the values read so far), the point count.
  std::string exchangeName();
  std::string exchangeDimension(int index);
  std::string exchangePoints() const { return checkPoints(boundPoints); }
  // Every exchange check in order, for callers without a window; failedId is the control of the
  // first failure, 0 when all pass.
  std::string checkExchange(int& failedId);

 protected:
  // The kind's exchange tests of dimension index, given the values read so far.
  virtual std::string checkDimension(int index, const std::vector<double>& values) const = 0;
  virtual std::string checkPoints(int) const { return "OK"; }
  // The live check's tests after every conversion.
  virtual std::string checkLive(const std::vector<double>& values, long points) const = 0;
  virtual std::string leftoverMessage() const { return ""; }
  virtual std::vector<double> readDimensions(const BaseShape& shape) const = 0;
  virtual int readPoints(const BaseShape&) const { return 0; }
  virtual void writeValues(BaseShape& shape, const std::vector<double>& values, int points) const = 0;

 private:
  std::vector<double> exchanged_;
};

class RectangleShapeEditor : public SolidShapeEditor {
 public:
  std::unique_ptr<BaseShape> makeShape() const override;
  std::vector<int> dimensionIds() const override { return {1122, 1123}; }
  std::string nameMessage() const override { return "Rectangle must have a name"; }

 protected:
  std::string checkDimension(int index, const std::vector<double>& values) const override;
  std::string checkLive(const std::vector<double>& values, long points) const override;
  std::vector<double> readDimensions(const BaseShape& shape) const override;
  void writeValues(BaseShape& shape, const std::vector<double>& values, int points) const override;
};

class CircleShapeEditor : public SolidShapeEditor {
 public:
  std::unique_ptr<BaseShape> makeShape() const override;
  std::vector<int> dimensionIds() const override { return {1353}; }
  bool hasPoints() const override { return true; }
  std::string nameMessage() const override { return "Circle must have a name"; }

 protected:
  std::string checkDimension(int index, const std::vector<double>& values) const override;
  std::string checkPoints(int points) const override;
  std::string checkLive(const std::vector<double>& values, long points) const override;
  std::string leftoverMessage() const override { return "Unknown character in number of circle points"; }
  std::vector<double> readDimensions(const BaseShape& shape) const override;
  int readPoints(const BaseShape& shape) const override;
  void writeValues(BaseShape& shape, const std::vector<double>& values, int points) const override;
};

class OblongShapeEditor : public SolidShapeEditor {
 public:
  std::unique_ptr<BaseShape> makeShape() const override;
  std::vector<int> dimensionIds() const override { return {1122, 1123}; }
  bool hasPoints() const override { return true; }
  std::string nameMessage() const override { return "Oblong must have a name"; }

 protected:
  std::string checkDimension(int index, const std::vector<double>& values) const override;
  std::string checkPoints(int points) const override;
  std::string checkLive(const std::vector<double>& values, long points) const override;
  std::string leftoverMessage() const override { return "Unknown character in number of oblong points"; }
  std::vector<double> readDimensions(const BaseShape& shape) const override;
  int readPoints(const BaseShape& shape) const override;
  void writeValues(BaseShape& shape, const std::vector<double>& values, int points) const override;
};

class OctagonShapeEditor : public SolidShapeEditor {
 public:
  std::unique_ptr<BaseShape> makeShape() const override;
  std::vector<int> dimensionIds() const override { return {1122, 1123, 1333, 1334}; }
  std::string nameMessage() const override { return "Octagon must have a name"; }

 protected:
  std::string checkDimension(int index, const std::vector<double>& values) const override;
  std::string checkLive(const std::vector<double>& values, long points) const override;
  std::vector<double> readDimensions(const BaseShape& shape) const override;
  void writeValues(BaseShape& shape, const std::vector<double>& values, int points) const override;
};

class HexagonShapeEditor : public SolidShapeEditor {
 public:
  std::unique_ptr<BaseShape> makeShape() const override;
  std::vector<int> dimensionIds() const override { return {1122, 1123, 1354}; }
  std::string nameMessage() const override { return "Hexagon must have a name"; }

 protected:
  std::string checkDimension(int index, const std::vector<double>& values) const override;
  std::string checkLive(const std::vector<double>& values, long points) const override;
  std::vector<double> readDimensions(const BaseShape& shape) const override;
  void writeValues(BaseShape& shape, const std::vector<double>& values, int points) const override;
};
