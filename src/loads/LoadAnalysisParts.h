#pragma once

#include <memory>

class BridgeObject;
class BridgePoint;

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
  virtual void recompute(int loadTypeCode) = 0;
  // The progress steps compute reports.
  virtual int countSteps() const = 0;
};

// The factored and combined responses at one result point.
class CombinedResponse {
 public:
  virtual ~CombinedResponse() = default;
  virtual void compute() = 0;
  virtual void recompute(int loadTypeCode) = 0;
};

class CombRespSpan : public CombinedResponse {};
class CombRespPjack : public CombinedResponse {};

// The camber of a span or column.
class Camber {
 public:
  virtual ~Camber() = default;
  virtual void compute() = 0;
};

// The hinge curl of a span with hinges.
class HingeCurl {
 public:
  virtual ~HingeCurl() = default;
  virtual void compute() = 0;
};

// Makes the analysis objects. The application root installs the real one; tests install fakes.
// Until one is installed the manager uses inert objects that compute nothing.
class LoadAnalysisFactory {
 public:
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
