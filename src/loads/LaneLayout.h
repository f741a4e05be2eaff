#pragma once

#include <string>
#include <vector>

#include "core/AppObject.h"

class BridgeObject;
class BridgePoint;

// One position of a lane distribution: the number of lanes (a real number) at a distance along a
// span, or at a substructure. The first entry of a list is the value at the bridge's beginning
// and its object and distance are not consulted; the distance of substructure entries neither.
class LaneLayInfo : public AppObject {
 public:
  LaneLayInfo() = default;
  LaneLayInfo(const LaneLayInfo&) = default;
  LaneLayInfo& operator=(const LaneLayInfo&) = default;
  ~LaneLayInfo() override = default;

  std::string getClassName() const override { return "LaneLayInfo"; }
  LaneLayInfo* clone() const override { return new LaneLayInfo(*this); }
  // A stored lane count that is negative or not a number fails the load, naming its key.
  void persist(Persistence& persistence) override;
  // Notes the line of the stored BridgeObject.
  void postLoad() override;

  // Not owned: a span (superstructure) or a bent or support (substructure), or none.
  BridgeObject* bridgeObject = nullptr;
  double distance = 0.0;
  double numLanes = 1.0;
  // The lines of the document the entry's BridgeObject, Distance and NumLanes were read from, so
  // that a refusal at Analyze can send the user there; 0 for an entry no document gave.
  int objectLine = 0;
  int distanceLine = 0;
  int lanesLine = 0;
};

// The lanes for a group of vehicle categories ("DESIGN", "PERMIT", "FATIGUE") and force
// applications ("V", "M+", "M-", "Mc"); an empty group or one holding "all" serves everything.
// Without entries the program computes the number of lanes for what the distribution serves.
class LaneDistrib : public AppObject {
 public:
  LaneDistrib() = default;
  LaneDistrib(const LaneDistrib&) = default;
  LaneDistrib& operator=(const LaneDistrib&) = default;
  ~LaneDistrib() override = default;

  std::string getClassName() const override { return "LaneDistrib"; }
  LaneDistrib* clone() const override { return new LaneDistrib(*this); }
  // A word the lists hold that no vehicle category or force application is fails the load,
  // naming its key and line: a distribution of it would serve nothing.
  void persist(Persistence& persistence) override;

  std::vector<std::string> vehicleCategories;
  std::vector<std::string> forceApplications;
  // In order along the bridge; stored as "LaneLayout".
  std::vector<LaneLayInfo> entries;
};

// How many lanes load each part of the bridge: distributions for points on spans ("super") and
// for points on columns ("sub"), each list in order of precedence. An empty list leaves the
// number of lanes on that part to the program. Copies are deep; the bridge objects stay shared.
class LaneLayout : public AppObject {
 public:
  LaneLayout() = default;
  LaneLayout(const LaneLayout&) = default;
  LaneLayout& operator=(const LaneLayout&) = default;
  ~LaneLayout() override = default;

  std::string getClassName() const override { return "LaneLayout"; }
  LaneLayout* clone() const override { return new LaneLayout(*this); }
  // Documents older than 1.0.0 hold one entry list per part under a control word; they are read
  // as one distribution serving everything. Saving always writes the lists of distributions.
  void persist(Persistence& persistence) override;
  // A row's member, as Number of LL Lanes shows it: "row 2 of Set 1 on the Superstructure page of
  // Number of LL Lanes".
  ReferenceWords referenceWords(const ReferencePlace& place) const override;

  // "super" or "sub" exactly; any other name leaves the caller's list, or the layout, as it was.
  void getDistributions(std::string listName, std::vector<LaneDistrib>& distributions) const;
  void setDistributions(std::string listName, const std::vector<LaneDistrib>& distributions);

  // ---- Lanes at a result point. A point on a span is a superstructure point, any other a
  // column point. Asked once the finite-element results exist: a negative moment's force
  // application depends on the sign of the dead-load moment. Nothing here changes the layout.

  // "V" for the forces (components 0 to 2) and "M+" for the moments (3 to 5) at a span point;
  // with the sign '-' a moment is "Mc" where the dead-load moment is negative, else "M-". A
  // column point, and any other component, gives "all".
  std::string getForceApplication(const BridgePoint& point, int component, char sign) const;
  // The first distribution that serves the category and force application decides: its
  // entries interpolated along the bridge, or, when it has none (or no distribution serves),
  // the number the design specification computes from the section.
  double getNumberOfLanes(const BridgePoint& point, std::string category, std::string forceApplication) const;
  // The entries of the deciding distribution of the point's part of the bridge; empty when the
  // number is to be computed.
  void findUserLayout(const BridgePoint& point, const std::string& category,
                      const std::string& forceApplication, std::vector<LaneLayInfo>& entries) const;
  // Span points: linear between consecutive positions from the start of the bridge, the last
  // value beyond the last position; two entries at one position give the later count. Column
  // points: the value of the last entry that names a substructure up to the column's bent.
  double interpolateNumberOfLanes(const BridgePoint& point, const std::vector<LaneLayInfo>& entries) const;
  // LFD: the section's lanes by its width; LRFD: the distribution factor of a box or T girder
  // section, 1.0 for any other section. Column points: the design lanes of the wider of the
  // section ends beside the bent. 1.0 without a specification.
  double computeNumberOfLanes(const BridgePoint& point, const std::string& category,
                              const std::string& forceApplication) const;

 private:
  std::vector<LaneDistrib> superLayout_;
  std::vector<LaneDistrib> substLayout_;
};
