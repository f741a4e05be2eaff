#pragma once

#include <memory>
#include <vector>

#include "spec/LaneResponse.h"
#include "spec/TruckResponse.h"

class BridgeObject;
class BridgePoint;
class LaneLoad;
class LoadType;
class LongTruck;
class UnfactoredLoad;
class UnfactoredReac;

// The load-side analysis objects that the load manager creates, owns and drives. Their
// computations live in the load analysis and prestress folders, above this one, so the manager
// knows them only through these bases and makes them through the document's LoadAnalysisFactory.

// The moving-load engine, kept for the whole document. Users set the support positions and the
// influence lines of a point, select one line, then place trucks and lanes on it. Positions are
// distances along the superstructure from its start; ordinates are responses to a unit load.
// These defaults are the answers of an engine without lines: nothing selected, every placement
// and lane 0.0.
class InfluenceLoader {
 public:
  virtual ~InfluenceLoader() = default;

  // 0.0, then the running sum of the span lengths in span order.
  virtual void setSupportPositions(const std::vector<double>& positions);
  // Forgets the lines and the weights; the selected positions and ordinates stay.
  virtual void clearInfluenceLines();
  // Six lines (AX, VY, VZ, TX, MY, MZ), one ordinate per position. Lines added after the first
  // ones are summed into them (the response of several points together) and must share their
  // positions.
  virtual void addInfluenceLines(const std::vector<double>& positions,
                                 const std::vector<std::vector<double>>& lines);
  // The line the following placements work on: component 0 to 5; line mode 0 its positive
  // part, 1 its negative part, 2 the whole line; extreme sense 0 maximise, 1 minimise.
  virtual void selectLine(int component, int lineMode, int extremeSense);
  virtual std::vector<double> getSelectedPositions() const;
  virtual std::vector<double> getSelectedOrdinates() const;
  virtual std::vector<double> getSelectedWeights() const;

  // Every placement of one axle set (1-based) of the truck, by lead-axle position.
  virtual std::vector<TruckResponse> placeAxleSet(LongTruck& truck, int axleSet, double step);
  // Every placement of the whole truck in one direction, by lead-axle position.
  virtual std::vector<TruckResponse> placeTruck(LongTruck& truck, bool forward, double step);
  // The extreme placement of the truck in either direction.
  virtual TruckResponse loadTruck(LongTruck& truck, double step);
  // The chosen placement's axles on another component's whole line.
  virtual TruckResponse loadTruckOnComponent(int component, LongTruck& truck, const TruckResponse& chosen);
  // The lane over the part of the selected line that has the sign sought.
  virtual LaneResponse loadLane(LaneLoad& lane);
  // The chosen loaded regions on another component's whole line.
  virtual LaneResponse loadLaneOnComponent(int component, LaneLoad& lane, const LaneResponse& chosen);
};

// The unfactored result of every active load on every member, and the reactions.
class UnfactoredLoads {
 public:
  virtual ~UnfactoredLoads() = default;
  virtual void compute() = 0;
  // Only the results of the active loads of that load-type code.
  virtual void recomputeLoadType(int loadTypeCode) = 0;
  // The progress steps compute reports.
  virtual int countProgressSteps() const = 0;
  // The result of that active load (by identity, not by code and index) at the point, or null.
  virtual UnfactoredLoad* findLoadResult(const BridgePoint* point, const LoadType* load) const = 0;
  // The reactions of that active load at the substructure, or null when none were computed.
  virtual UnfactoredReac* findReacResult(const BridgeObject* substructure, const LoadType* load) const = 0;
};

// The factored and combined responses at one result point of the bridge model, which the
// response refers to by identity: requests find a response by the point object they hold.
class CombinedResponse {
 public:
  explicit CombinedResponse(const BridgePoint& point) : point_(&point) {}
  virtual ~CombinedResponse() = default;
  CombinedResponse(const CombinedResponse&) = delete;
  CombinedResponse& operator=(const CombinedResponse&) = delete;

  virtual void compute() = 0;
  virtual void recomputeLoadType(int loadTypeCode) = 0;
  const BridgePoint* getPoint() const { return point_; }

 private:
  const BridgePoint* point_;
};

class CombRespSpan : public CombinedResponse {
 public:
  using CombinedResponse::CombinedResponse;
};
class CombRespPjack : public CombinedResponse {
 public:
  using CombinedResponse::CombinedResponse;
};

// The long-term displacements of a span or column. Its table has rows 0 to 5, one per
// displacement component (three translations, three rotations), of 20 values each: the total,
// the dead load, the added dead load and the prestress at the five positions, in that order.
// A camber to which no load supplied points has no positions and empty rows.
class Camber {
 public:
  explicit Camber(BridgeObject* member) : member_(member) {}
  virtual ~Camber() = default;
  Camber(const Camber&) = delete;
  Camber& operator=(const Camber&) = delete;

  virtual void compute() = 0;
  BridgeObject* getMember() const { return member_; }
  // The member's first point, quarter point, middle, three-quarter point and last point.
  virtual std::vector<double> getPositions() const = 0;
  // A copy of one table row; empty for a row outside 0 to 5 or before it is computed.
  virtual std::vector<double> getTableRow(int row) const = 0;

 private:
  BridgeObject* member_;
};

// The forces carried across the hinges of a span by the permanent loads: six values a row.
class HingeCurl {
 public:
  explicit HingeCurl(BridgeObject* span) : span_(span) {}
  virtual ~HingeCurl() = default;
  HingeCurl(const HingeCurl&) = delete;
  HingeCurl& operator=(const HingeCurl&) = delete;

  virtual void compute() = 0;
  BridgeObject* getSpan() const { return span_; }
  // The rows made: one per hinge and load kind that found a point at the hinge (a kind without
  // one adds no row), so every row up to this count exists.
  virtual int getRowCount() const = 0;
  // A copy of one row; empty for a row that does not exist.
  virtual std::vector<double> getRow(int index) const = 0;

 private:
  BridgeObject* span_;
};

// Makes the analysis objects: the document context's slot. The application root fills in the real
// one; tests fill in fakes. Without one the manager uses inert objects that compute nothing.
class LoadAnalysisFactory {
 public:
  static constexpr const char* kServiceName = "load analysis factory";
  // Inert objects that compute nothing.
  static LoadAnalysisFactory& inertService();

  virtual ~LoadAnalysisFactory() = default;
  virtual std::unique_ptr<InfluenceLoader> createInfluenceLoader() = 0;
  virtual std::unique_ptr<UnfactoredLoads> createUnfactoredLoads() = 0;
  virtual std::unique_ptr<CombRespSpan> createCombRespSpan(const BridgePoint& point) = 0;
  virtual std::unique_ptr<CombRespPjack> createCombRespPjack(const BridgePoint& point) = 0;
  virtual std::unique_ptr<Camber> createCamber(BridgeObject* member) = 0;
  virtual std::unique_ptr<HingeCurl> createHingeCurl(BridgeObject* span) = 0;
};
