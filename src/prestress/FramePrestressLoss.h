#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class BasicLoadSet;
class BridgeFrame;
class BridgePoint;
class ConcreteSpecification;
class TendonPrestressLoss;
class TransportPrestress;
class TransportPSreinf;
struct SectionProperties;

// The concrete stress at a fibre of a section, compression positive, from the member forces in
// the signs the solved model gives them: N tension positive, M sagging positive (the top fibre
// compressed), y upwards. f = -N / A + (y - yCentroid) M / I. Below the centroid a sagging moment
// therefore relieves compression and a hogging one (the primary moment of a tendon below the
// centroid) adds to it. A section without area or inertia contributes nothing from that term.
double concreteStress(double N, double M, const SectionProperties& section, double fibreY, double centroidY);

// Concrete stress at the level of a frame's tendons at one point.
struct TendonLevelStress {
  double prestressStress = 0.0;
  double stressReserve = 0.0;
  double addedDeadLoadStress = 0.0;
};

// The refined time-dependent losses at one point (load factor design only).
struct TimeDependentLoss {
  double shrinkageLoss = 0.0;
  double elasticShorteningLoss = 0.0;
  double creepLoss = 0.0;
  double relaxationLoss = 0.0;
  std::string message;
};

// The prestress losses of one frame and the tendons of its cables. Keeps the frame's concrete
// (the jacking-force design changes it between passes), works out the concrete stresses at the
// tendons from the solved model, and answers the frame-level prestress requests by summing its
// tendons' answers over the request's own points.
class FramePrestressLoss {
 public:
  FramePrestressLoss(BridgeFrame* frame, ConcreteSpecification* formulas);
  FramePrestressLoss(const FramePrestressLoss&) = delete;
  FramePrestressLoss& operator=(const FramePrestressLoss&) = delete;
  ~FramePrestressLoss();

  // Makes one tendon per cable with two load-set ids each from firstId on; the last id handed
  // out (firstId + 1 without cables).
  int compute(BridgeFrame* frame, ConcreteSpecification* formulas, int firstId);
  void recompute();
  void checkTendons();
  int getLoadSetCount() const;
  void buildLoadSets(std::vector<BasicLoadSet*>& sets);

  std::string getName() const;
  BridgeFrame* getBridgeFrame() const { return frame_; }
  std::vector<TendonPrestressLoss*> getTendons() const;
  std::vector<BridgePoint*> getBridgePoints(bool restrict) const;

  void setFprimeC(double value);
  double getFprimeC() const { return fprimeC_; }
  void setFci(double value) { fci_ = value; }
  double getFci() const { return fci_; }
  void setEci(double value);
  double getEci() const { return eci_; }
  void getDensityAndUnitWeight(double& density, double& unitWeight) const;
  double getMaxPrestressStress() const { return maxPrestressStress_; }
  double getMinAddedDeadLoadStress() const { return minAddedDeadLoadStress_; }
  double getAverageTimeDependentLoss() const { return averageTimeDependentLoss_; }
  int getNumDesignedTendons() const { return static_cast<int>(designedTendons_.size()); }
  void distributeDesignPjack(double total);
  double getAllowTension() const;

  const std::map<const BridgePoint*, TendonLevelStress>& getTendonLevelStresses() const {
    return tendonLevelStresses_;
  }
  const std::map<const BridgePoint*, TimeDependentLoss>& getTimeDependentLosses() const {
    return timeDependentLosses_;
  }

  // The names the prestress report reads them by: the tendon-level stresses, fcir and fcds as
  // magnitudes, and the average time-dependent loss.
  const std::map<const BridgePoint*, TendonLevelStress>& getLossDetails() const { return tendonLevelStresses_; }
  double getFcir() const;
  double getFcds() const;
  double getAverageLoss() const { return averageTimeDependentLoss_; }

  void provideData(TransportPrestress& request);
  void providePSreinf(TransportPSreinf& request) const;

 private:
  void computeTendonLevelStresses();
  void computeTimeDependentLossesLFD();
  // The tendons' answers of one kind at the request's points, summed.
  TransportPrestress sumOfTendons(const TransportPrestress& request, int kind);

  BridgeFrame* frame_ = nullptr;
  std::vector<std::unique_ptr<TendonPrestressLoss>> tendons_;
  ConcreteSpecification* specFormulas_ = nullptr;
  double averageTimeDependentLoss_ = 0.0;
  std::map<const BridgePoint*, TendonLevelStress> tendonLevelStresses_;
  std::map<const BridgePoint*, TimeDependentLoss> timeDependentLosses_;
  double maxPrestressStress_ = 0.0;
  double minAddedDeadLoadStress_ = 0.0;
  double fprimeC_ = 0.0;
  double fci_ = 0.0;
  double eci_ = 0.0;
  double density_ = 0.0;
  double unitWeight_ = 0.0;
  std::vector<TendonPrestressLoss*> designedTendons_;
};
