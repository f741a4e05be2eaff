#pragma once

#include <vector>

class Bent;
class BridgeConnectivity;
class Column;
class Span;
class Substructure;

// The point of no movement of every part of the bridge between expansion hinges (span hinges on
// ROLLER or SLIDER): each support that holds the part along the bridge (FIX or PIN), or else the
// centroid of the longitudinal stiffnesses of its bents and spring supports. Results are (span,
// distance from the span's begin) in bridge order.
//
// Both bridge ends are passed over alike, a bent there counting at distance 0 or at the part's
// full length. A bent on ROLLER or SLIDER adds nothing, one on FREE no stiffness; a SPRING bent
// adds its spring in series with its columns (taken as FIX-connected). A part that starts at a
// hinge measures from the hinge.
class PONMcalculator {
 public:
  PONMcalculator() = default;
  PONMcalculator(const PONMcalculator&) = default;
  PONMcalculator& operator=(const PONMcalculator&) = default;
  virtual ~PONMcalculator() = default;

  // The span order to read; the open model's when none is set.
  void setConnectivity(const BridgeConnectivity* links) { links_ = links; }
  // The whole bridge.
  void compute();
  void getResults(std::vector<Span*>& spans, std::vector<double>& distances) const;

  // The column's mean flexural stiffness EI over its height.
  static double getColumnStiffness(const Column& column);
  // The lateral stiffness c EI / H^3 of a column under a bent tied by the connection type.
  static double getColumnLateralStiffness(const Column& column, int bentConnectionType);
  // The longitudinal stiffness of a bent; 0 for one that slides or is free.
  static double getBentStiffness(const Bent& bent);

 private:
  const BridgeConnectivity* links_ = nullptr;
  std::vector<Span*> spans_;
  std::vector<double> distances_;
};
