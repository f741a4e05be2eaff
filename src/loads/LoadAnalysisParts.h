#pragma once

#include <memory>
#include <string>
#include <vector>

#include "loads/LiveSearchModes.h"
#include "spec/LaneResponse.h"
#include "spec/TruckResponse.h"

class BridgeObject;
class BridgePoint;
class FactoredResponse;
class LaneLoad;
class LoadCase;
class LoadComb;
class LoadStage;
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
  // The lines where the caller keeps them, unchanged until they are released; a loader that
  // cannot search them there adds a copy.
  virtual void viewInfluenceLines(const std::vector<double>& positions,
                                  const std::vector<std::vector<double>>& lines);
  // Whether the loader searches exactly these lines where they stand.
  virtual bool viewsLines(const std::vector<double>& positions, const std::vector<std::vector<double>>& lines) const;
  // Clears the lines and whatever was selected from them.
  virtual void releaseInfluenceLines();
  // The line the following placements work on: component 0 to 5, the part of its line they use
  // and whether they seek its greatest or its least value.
  virtual void selectLine(int component, live_search::LineMode lineMode, live_search::Sense extremeSense);
  virtual std::vector<double> getSelectedPositions() const;
  virtual std::vector<double> getSelectedOrdinates() const;
  virtual std::vector<double> getSelectedWeights() const;
  // The least and the greatest of the selected ordinates and 0.0.
  virtual void selectedOrdinateRange(double& least, double& greatest) const;

  // The trucks placed from here on (placeTruck and the loadTruck searches) see the line only within
  // halfWidth of an interior support, the rest of it weighted 0.0; NaN, as at first: the whole
  // line. The reach is the entry's (live_search::interiorSupportReach), never the loader's own.
  virtual void setInteriorSupportReach(double halfWidth);

  // Every placement of one axle set (1-based) of the truck, by lead-axle position.
  virtual std::vector<TruckResponse> placeAxleSet(LongTruck& truck, int axleSet, double step);
  // Every placement of the whole truck in one direction, by lead-axle position.
  virtual std::vector<TruckResponse> placeTruck(LongTruck& truck, bool forward, double step);
  // The extreme placement of the truck in either direction, wherever its lead axle stands: no
  // step paces it.
  virtual TruckResponse loadTruck(LongTruck& truck);
  // loadTruck's answer, written to found, or false where that answer's value is known not to pass
  // bar (not above it where the greatest is sought, not below it for the least): a caller that
  // keeps only values beyond bar is spared the placements that cannot reach it. The default
  // record, value 0.0, counts as any other answer.
  virtual bool loadTruckBeyond(LongTruck& truck, double bar, TruckResponse& found);
  // The same driven one way only (forward: as defined); the default record when the truck has no
  // placement.
  virtual TruckResponse loadTruckOneWay(LongTruck& truck, bool forward);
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
// response refers to by identity: requests find a response by the point object they hold. The
// checks, the jacking-force design, the reports and the graphs ask their questions here.
//
// Limit-state types: 0 service, 1 strength, 2 extreme, 3 fatigue, 4 in a query all of them.
// Stage ids: 0 "Stage 1", 1 "Final PS Stage", 2 "Final Stage". Load groups are those of
// FactoredResponse: 0 permanent, 1 dead + added dead + prestress, 2 live, 3 all but dead load
// and prestress, 4 all, 5 all but creep, 6 dead load.
//
// The value queries always write every output: 0.0 where no load case of the point drives the
// component an output needs, where a response is shorter than the value asked for, and for a
// name of no named combination. A kind that keeps no such values writes zeros.
class CombinedResponse {
 public:
  explicit CombinedResponse(const BridgePoint& point) : point_(&point) {}
  virtual ~CombinedResponse() = default;
  CombinedResponse(const CombinedResponse&) = delete;
  CombinedResponse& operator=(const CombinedResponse&) = delete;

  virtual void compute() = 0;
  virtual void recomputeLoadType(int loadTypeCode) = 0;
  const BridgePoint* getPoint() const { return point_; }

  // The limit-state types held; none in the base.
  virtual std::vector<int> getCombinationTypes() const { return {}; }
  virtual std::vector<LoadComb*> getLoadCombinations(int type) const;
  // The load manager's cases at the point.
  virtual std::vector<LoadCase*> getLoadCases() const;
  // finalOnly non-zero asks for the final stage alone.
  virtual std::vector<LoadStage*> getLoadStages(int finalOnly) const;
  // The response of that combination, case and stage; null when none is held.
  virtual FactoredResponse* findResponse(const LoadComb* combination, const LoadCase* loadCase,
                                         const LoadStage* stage) const;
  // "1/2PERM+LL" is half the permanent group plus the live group; "ALL_LOADS",
  // "ALL_LOADS_PRESTRESS", "PERMANENT", "DL+ADL+PS", "EXTERNAL" and "DL" are the groups 4, 5, 0,
  // 1, 3 and 6. Names are compared exactly.
  virtual void getNamedCombination(const LoadComb* combination, int stageId, std::string name,
                                   double& minMoment, double& maxMoment, double& minShear, double& maxShear,
                                   double& minAxial) const;
  // The group sums of the combination's responses at the stage: the first value of the cases that
  // seek the least moment (MZ-), the greatest moment (MZ+), the least and greatest shear (VY-,
  // VY+) and the least axial force (AX-).
  virtual void getCombinationValues(const LoadComb* combination, double& minMoment, double& maxMoment,
                                    double& minShear, double& maxShear, double& minAxial, int group,
                                    int stageId) const;
  // The responses of the limit-state type at the stage, in the order they are held.
  virtual std::vector<FactoredResponse*> getResponses(int type, int stageId) const;
  // Values 0 and 1 (the moment and its companion) of the least- and the greatest-moment case.
  virtual void getMomentValues(const LoadComb* combination, double& minMoment, double& minCompanion,
                               double& maxMoment, double& maxCompanion, int group, int stageId) const;
  // Values 0 to 2 of the least- and the greatest-shear case, value 0 of the least-axial case, and
  // the governing torsion: the larger in size of the TX- and TX+ cases' first values, TX+ on a tie.
  virtual void getShearValues(const LoadComb* combination, double& minShear, double& minCompanion1,
                              double& minCompanion2, double& maxShear, double& maxCompanion1,
                              double& maxCompanion2, double& minAxial, double& torsion, int group,
                              int stageId) const;

 private:
  const BridgePoint* point_;
};

class CombRespSpan : public CombinedResponse {
 public:
  using CombinedResponse::CombinedResponse;
  // Every response of the combination at the stage (for a service combination, of that stage);
  // the load group is not used.
  virtual std::vector<FactoredResponse*> getCombinationResponses(const LoadComb* combination, int group,
                                                                 int stageId) const;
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
