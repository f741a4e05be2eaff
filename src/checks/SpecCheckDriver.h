#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "checks/ShearSkewResults.h"

class BaseShape;
class BridgePoint;
class CombinedResponse;
class CrossSection;
class FlexDesignInfo;
class FlexureFaceResults;
class FlexureSection;
class GirderShape;
class LoadComb;
class PointStressChecks;
class ResultRouter;
class ShearDesignInfo;
class Span;
class Specification;
class TransportBeamSpecCheck;
class TransportPSResults;
class TransportShearCheck;
struct ShearCheckResults;

// Runs the code checks of the current analysis and keeps every result until the next analysis:
// the concrete stress checks of every prestressed superstructure point, then at every span point
// flexure with reinforcement design, shear with stirrup design and, on skewed box and T girders,
// the girders at the obtuse corner. Reports read the results through the code-check requests
// (ProviderKind::codeChecks), which the driver answers from prepareChecks on.
//
// Every record carries its point, and the driver finds records by point identity; a point listed
// twice finds its first record. The lists are indexed by point as they are filled, so a look-up
// costs the same however many points there are; a record keeps the point it was made for.
class SpecCheckDriver {
 public:
  // The effects of the dead load and the prestress at a span point that every check there reads.
  struct PointEffects {
    double deadMoment = 0.0;
    double deadShear = 0.0;
    double deadTop = 0.0;
    double deadBottom = 0.0;
    double prestressTop = 0.0;
    double prestressBottom = 0.0;
    double axialPrestressTop = 0.0;
    double primaryTop = 0.0;
    double primaryBottom = 0.0;
  };

  SpecCheckDriver();
  SpecCheckDriver(const SpecCheckDriver&) = delete;
  SpecCheckDriver& operator=(const SpecCheckDriver&) = delete;
  virtual ~SpecCheckDriver();

  // One cross-section and one flexure and one shear design record per point of point list 1
  // (spans and columns). Registers the driver's answers with the document's router.
  virtual void prepareChecks();
  // The loss manager's tendon checks (anchor zones and the stress at service).
  virtual void runLossStressChecks();
  // Replaces the prestress stress results. Counts as a progress step for every name but
  // "respPjack", the name of the jacking-force design's calls, which must not step.
  virtual void runPSStressChecks(const std::string& responseName);
  // Flexure, shear and girder checks of every span point, one progress step per superstructure
  // point.
  virtual void runSpecChecks();
  // Every check at one span point; appends one entry to each flexure and shear list.
  void checkPoint(BridgePoint* point, CombinedResponse* response);

  void provideData(TransportPSResults& request) const;
  void provideData(TransportBeamSpecCheck& request) const;
  void provideData(TransportShearCheck& request) const;

  CrossSection* findCrossSection(const BridgePoint* point) const;
  FlexDesignInfo* findFlexDesignInfo(const BridgePoint* point) const;
  ShearDesignInfo* findShearDesignInfo(const BridgePoint* point) const;
  // Whether the shear results and the shear design records no longer pair up by index.
  bool shearListsOutOfStep() const;
  // The pairing as the last runSpecChecks left it.
  bool areShearListsOutOfStep() const { return shearListsOutOfStep_; }

  // Compression positive, from the factored section properties at the point.
  static void getFibreStresses(const BridgePoint* point, double M, double P, double& top, double& bottom);
  // Mode 0 the larger value, mode 1 the smaller, the first on a tie; which is 1 for the first,
  // 2 for the second. Another mode gives 0.0 and leaves which alone.
  static double pickGoverning(double first, double second, int mode, int& which);
  // Removes the built-in limit states that do not apply to the stress kind; user combinations
  // stay.
  void filterStressCombinations(std::vector<LoadComb*>& combinations, int tension) const;
  // The governing fibre stress of the named combination over the limit state's combinations;
  // the description names the combination and the fibre ("" and 0.0 when none applies).
  double getGoverningStress(const CombinedResponse& response, const CrossSection& section, int limitStateType,
                            int stageId, int tension, const std::string& namedCombination,
                            std::string& description) const;

  // Girder 0 is the exterior girder at the obtuse corner, 1 the interior one next to it, 2 the
  // exterior girder at the acute corner. Side 1 left, 0 right, 2 none.
  static double getBoxGirderWebThickness(const GirderShape& shape, int girder, double skew, bool firstHalf,
                                         int& side);
  static double getTGirderWebThickness(const GirderShape& shape, int girder, double skew, bool firstHalf,
                                       int& side);
  // The skew of the support at the span's start (first half) or end.
  static double getSupportSkewAngle(const Span& span, bool firstHalf);
  static void scaleValues(std::vector<double>& values, double factor);
  // A girder's share of a shear, the factors already divided by the number of girders: the
  // first scales the part that is not permanent, the second the permanent part.
  static double girderShear(double all, double permanent, double factor1, double factor2) {
    return factor1 * all + (factor2 - factor1) * permanent;
  }
  // One girder's shear checks with its own stirrup design; the caller owns the result.
  std::unique_ptr<ShearCheckResults> checkGirderShear(
      BridgePoint* point, double factor1, double factor2, double girders, double webThickness,
      const CombinedResponse& response, const LoadComb* governing, const FlexureSection& top,
      const FlexureSection& bottom, ShearDesignInfo& design, const FlexureFaceResults& topFace,
      const FlexureFaceResults& bottomFace, const PointEffects& effects, double phi) const;

  const Specification* getSpecification() const { return specification_; }
  const std::vector<std::unique_ptr<PointStressChecks>>& getPSStressResults() const {
    return psStressResults_;
  }
  const std::vector<std::unique_ptr<FlexureFaceResults>>& getTopFlexure() const { return topFlexure_; }
  const std::vector<std::unique_ptr<FlexureFaceResults>>& getBottomFlexure() const { return bottomFlexure_; }
  const std::vector<std::unique_ptr<ShearCheckResults>>& getShearResults() const { return shearResults_; }
  const std::vector<std::unique_ptr<ShearSkewResults>>& getSkewResults() const { return skewResults_; }
  const std::vector<std::unique_ptr<FlexDesignInfo>>& getFlexDesigns() const { return flexDesigns_; }
  const std::vector<std::unique_ptr<ShearDesignInfo>>& getShearDesigns() const { return shearDesigns_; }
  const std::vector<std::unique_ptr<CrossSection>>& getCrossSections() const { return crossSections_; }

 private:
  void registerAnswers(ResultRouter& router);
  void runPSStressChecksLRFD(const std::string& responseName);
  void runPSStressChecksLFD(const std::string& responseName);
  void runStressChecks(const std::string& responseName, bool lrfd);
  PointEffects computeEffects(BridgePoint* point) const;
  void checkSkewedGirders(BridgePoint* point, const CombinedResponse& response, const LoadComb* governing,
                          const ShearDesignInfo& snapshot, const CrossSection& cross,
                          const FlexureSection& top, const FlexureSection& bottom,
                          const FlexureFaceResults& topFace, const FlexureFaceResults& bottomFace,
                          const PointEffects& effects, double phi);

  // A point's first record in a list.
  using PointIndex = std::unordered_map<const BridgePoint*, std::size_t>;

  const Specification* specification_ = nullptr;  // not owned
  std::vector<std::unique_ptr<CrossSection>> crossSections_;
  std::vector<std::unique_ptr<FlexureFaceResults>> topFlexure_;
  std::vector<std::unique_ptr<FlexureFaceResults>> bottomFlexure_;
  std::vector<std::unique_ptr<FlexDesignInfo>> flexDesigns_;
  std::vector<std::unique_ptr<ShearCheckResults>> shearResults_;
  std::vector<std::unique_ptr<ShearDesignInfo>> shearDesigns_;
  // Held through pointers: the shear requests hand out pointers into it.
  std::vector<std::unique_ptr<ShearSkewResults>> skewResults_;
  std::vector<std::unique_ptr<PointStressChecks>> psStressResults_;
  // The cross-section, flexure design and shear design lists, made together point by point.
  PointIndex designIndex_;
  PointIndex shearResultIndex_;
  PointIndex skewIndex_;
  PointIndex psStressIndex_;
  bool shearListsOutOfStep_ = false;
  // The router holding this driver's answers, so they go with it.
  ResultRouter* router_ = nullptr;
};
