#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/DataTransport.h"
#include "model/TransportSupport.h"

class BridgeObject;
class BridgePoint;

// Prestress data of one frame or one cable (ProviderKind::prestressLosses, set by the constructor): six
// components at the points of a member, at given points, or at positions along the cable (data
// kinds 5 and 9). Data kinds: 0 path offset, 1 path eccentricities, 2 immediate force
// coefficients, 3 and 4 response per unit and for the jacking force before long-term losses,
// 5 displacement before them, 6 secondary effects before them, 7 to 10 the same after long-term
// losses, 11 primary response in global and 12 in member-local coordinates, 13 the immediate
// anchor-set calculation, 14 none.
//
// The one record that is copied: the prestress provider combines its frames' and tendons'
// answers with add and subtract and assigns the result to the request.
class TransportPrestress : public DataTransport {
 public:
  // Stress before and after anchoring at the first jacking, the same at the second jacking, and
  // the cable-length stations of the calculation steps.
  using AnchorSetSeries = std::array<std::vector<double>, 5>;

  TransportPrestress() { setProvider(ProviderKind::prestressLosses); }
  // Copies the provider kind, the request, the points, positions and components, but not the
  // anchor-set series: a copy starts without them, an assignment keeps its own.
  TransportPrestress(const TransportPrestress& other);
  TransportPrestress& operator=(const TransportPrestress& other);
  ~TransportPrestress() override = default;

  std::string getClassName() const override { return "TransportPrestress"; }

  // Stores the request; unless the data kind is 5 or 9 (values at positions the answer brings),
  // the member's points of the selected list with six zero components.
  void setRequest(BridgeObject* object, BridgeObject* member, int dataKind, int pointList);
  // The same at the given points.
  void setRequestAtPoints(BridgeObject* object, BridgeObject* member, std::vector<BridgePoint*> points,
                          int dataKind, int pointList);
  BridgeObject* getObject() const { return object_; }
  BridgeObject* getMember() const { return member_; }
  int getDataKind() const { return dataKind_; }
  int getPointListSelector() const { return pointList_; }

  // Forgets the points: n positions of 0.0 and six components of n zeros.
  void setPositionCount(int n);
  void zeroValues();
  // At the first index holding the point; false (nothing written or read) for a point not in the
  // list.
  bool setValues(const BridgePoint* point, const SixValues& values);
  bool getValues(const BridgePoint* point, SixValues& values) const;
  // Raises std::out_of_range for an index outside the positions.
  void setValuesAt(int index, double position, const SixValues& values);
  std::vector<double> getComponent(int k) const { return componentOf("TransportPrestress", components_, k); }
  std::vector<BridgePoint*> getPoints() const { return points_.points(); }
  std::vector<double> getPositions() const { return positions_; }
  bool hasPositions() const { return !positions_.empty(); }

  void setAnchorSetSeries(const AnchorSetSeries& series) { anchorSetSeries_ = series; }
  AnchorSetSeries getAnchorSetSeries() const { return anchorSetSeries_; }

  // A new record: a copy of other, whose values become this record's plus (minus) other's when
  // both have the same member, point list and numbers of components, points and positions;
  // otherwise other's values unchanged.
  TransportPrestress add(const TransportPrestress& other) const;
  TransportPrestress subtract(const TransportPrestress& other) const;

 private:
  TransportPrestress combine(const TransportPrestress& other, double sign) const;

  BridgeObject* object_ = nullptr;
  BridgeObject* member_ = nullptr;
  int pointList_ = 1;
  int dataKind_ = 14;
  TransportPointIndex points_;
  std::vector<double> positions_;
  std::vector<std::vector<double>> components_;
  AnchorSetSeries anchorSetSeries_;
};
