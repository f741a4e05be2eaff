#pragma once

#include <memory>
#include <vector>

class BridgeObject;
class BridgePoint;
class LoadType;
class UnfactoredLoad;
class UnfactoredReac;

// The load-side analysis objects that the load manager creates, owns and drives. Their
// computations live in the load analysis and prestress folders, above this one, so the manager
// knows them only through these bases and makes them through the installed LoadAnalysisFactory.

// The moving-load engine, kept for the whole document.
class InfluenceLoader {
 public:
  virtual ~InfluenceLoader() = default;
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
  // The rows the span reports: one per hinge and load kind. A kind whose results held no hinge
  // point added no row, so fewer rows than this may exist.
  virtual int getRowCount() const = 0;
  // A copy of one row; empty for a row that does not exist.
  virtual std::vector<double> getRow(int index) const = 0;

 private:
  BridgeObject* span_;
};

// Makes the analysis objects. The application root installs the real one; tests install fakes.
// Until one is installed the manager uses inert objects that compute nothing.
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

// Not owned; null puts the inert factory back.
void installLoadAnalysisFactory(LoadAnalysisFactory* factory);
LoadAnalysisFactory& getLoadAnalysisFactory();
