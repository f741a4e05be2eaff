#pragma once

#include <string>
#include <vector>

#include "geometry/Point3D.h"
#include "model/ConnectionVert.h"
#include "sections/BridgeObject.h"
#include "sections/ModelRevision.h"

class BaseMaterial;
class BaseShape;
class Bent;
class ColumnType;
class Stiffness;
class TransportLine;

// One member of a bent: a vertical member at BentDistance along the bent line, from BotElevation
// up to TopElevation, laid out after its column type and tied to the ground by its base
// connection. Laid-out distances run from the column bottom. The bent and the type belong to the
// model input.
class Column : public BridgeObject {
 public:
  // A station of the column's result points: the distance above the bottom and the side at a
  // step (0 none, 1 below, 2 above).
  struct Station {
    double distance;
    int side;
  };

  // The elevations follow the document's unit system.
  Column();
  Column(const Column& other);
  Column& operator=(const Column& other);
  ~Column() override = default;

  void persist(Persistence& persistence) override;
  // Its column type and connections in Bents; its bent lists it.
  ReferenceWords referenceWords(const ReferencePlace& place) const override;
  // The base connection's owner named by the document is patched in after reading; the column
  // takes its connection back, whatever that reference named.
  void postLoad() override;
  std::string getClassName() const override { return "Column"; }
  Column* clone() const override { return new Column(*this); }

  void setBent(Bent* bent) {
    bent_ = bent;
    bumpModelRevision();
  }
  Bent* getBent() const { return bent_; }
  // The pointer a document's Bent was read into.
  const Bent* const* bentReference() const { return &bent_; }
  void setBentDistance(double distance) {
    bentDistance_ = distance;
    bumpModelRevision();
  }
  double getBentDistance() const { return bentDistance_; }
  void setColumnType(ColumnType* type) {
    columnType_ = type;
    bumpModelRevision();
  }
  ColumnType* getColumnType() const { return columnType_; }
  void setUseBentElev(bool use) {
    useBentElev_ = use;
    bumpModelRevision();
  }
  bool getUseBentElev() const { return useBentElev_; }
  // "asElevation" or "asLength"; other texts make updateElevations change nothing.
  void setDefineHeight(const std::string& mode) {
    defineHeight_ = mode;
    bumpModelRevision();
  }
  std::string getDefineHeight() const { return defineHeight_; }
  void setTopElevation(double elevation) {
    topElevation_ = elevation;
    bumpModelRevision();
  }
  double getTopElevation() const { return topElevation_; }
  void setBotElevation(double elevation) {
    botElevation_ = elevation;
    bumpModelRevision();
  }
  double getBotElevation() const { return botElevation_; }
  void setRotation(double angle) {
    rotation_ = angle;
    bumpModelRevision();
  }
  double getRotation() const { return rotation_; }
  void setConnectionBottom(const ConnectionVert& connection);
  ConnectionVert getConnectionBottom() const { return connectionBottom_; }

  double getHeight() const { return topElevation_ - botElevation_; }
  // The top follows the bent's soffit when asked to; "asLength" keeps the height, "asElevation"
  // keeps the bottom unless the top falls below it.
  void updateElevations();

  int usesColumnType(const ColumnType* type) const { return type == columnType_ ? 1 : 0; }
  int countSectionShapeUses(const BaseShape* shape) const;
  int countMaterialUses(const BaseMaterial* material) const;
  int countStiffnessUses(const Stiffness* stiffness) const;

  // The type's lists laid onto this column, distances from the bottom; with trim only what lies
  // inside the column. Empty without a type.
  std::vector<BaseShape*> getSectionShapes(bool trim) const;
  std::vector<double> getSectionDistances(bool trim) const;
  std::vector<BaseMaterial*> getMaterials(bool trim) const;
  std::vector<double> getMaterialDistances(bool trim) const;
  std::vector<Point3D> getOffsets(bool trim) const;
  std::vector<double> getNodeDistances(bool trim) const;
  std::vector<double> getResultDistances(bool trim) const;
  int getEvenNodes() const;
  int getEvenResults() const;

  // The axis point at a distance above the bottom; side '-' just below an offset step, '+' just
  // above it. Needs the bent.
  Point3D getPointAt(double distance, char side, double fraction) const;
  // 'X' up the column; 'Z' along the bent line and 'Y' square to it, both turned by Rotation.
  Point3D getAxis(char axis, double fraction) const;
  // The distances and sides of the column's result points, bottom to top.
  std::vector<Station> getResultStations() const;

  // "unbraced" or "braced"; other texts set nothing and read 0.0.
  void setKeff(const std::string& which, double value);
  double getKeff(const std::string& which) const;

  // The label always; the centre line for type 0, the outlines for types 1 and 2.
  void fillTransportLine(TransportLine& request) const;

 private:
  void addCentreLine(TransportLine& request) const;
  void addOutline(TransportLine& request) const;

  Bent* bent_ = nullptr;
  double bentDistance_ = 0.0;
  ColumnType* columnType_ = nullptr;
  bool useBentElev_ = true;
  std::string defineHeight_ = "asElevation";
  double topElevation_ = 0.0;
  double botElevation_ = 0.0;
  double rotation_ = 0.0;
  ConnectionVert connectionBottom_;
  double kUnbraced_ = 0.0;
  double kBraced_ = 0.0;
};
