#pragma once

#include <string>
#include <vector>

#include "model/ReinforcementPath.h"

class ReinfFlexRow;
class ReinfShearStirrup;

// The curves of the reinforcement dialogs' previews, without a window: x and y series in internal
// lengths, texts placed at data positions, and the curve counts at which the look changes (for a
// rebar group the bars end at the first; for stirrups each segment that has stirrups ends at one,
// and the member follows the last).
//
// Elevation x runs along the bridge from the start of the span the group starts in (a group
// starting before the bridge starts at minus that part); y is up, 0 the member's top. Plan y is
// across the section, the member's left face on the positive side.
struct PreviewLabel {
  std::string text;
  double x = 0.0;
  double y = 0.0;
};

struct PreviewCurves {
  std::vector<std::vector<double>> x;
  std::vector<std::vector<double>> y;
  std::vector<PreviewLabel> labels;
  std::vector<int> boundaries;

  int count() const { return static_cast<int>(x.size()); }
  void add(std::vector<double> xs, std::vector<double> ys) {
    x.push_back(std::move(xs));
    y.push_back(std::move(ys));
  }
  void closeBoundary() { boundaries.push_back(count()); }
};

// The pen of one curve: palette colour, line style (0 none, 1 solid) and marker (0 none, 3 diamond).
struct PreviewCurveLook {
  int colour = 3;
  int lineStyle = 1;
  int marker = 0;
  bool operator==(const PreviewCurveLook&) const = default;
};

// A rebar group: green bars (diamonds without a line in the section view), the member dark blue.
std::vector<PreviewCurveLook> rowCurveLooks(const PreviewCurves& curves, bool sectionView);
// Stirrups: green and blue by turns at each boundary, dark blue after the last.
std::vector<PreviewCurveLook> stirrupCurveLooks(const PreviewCurves& curves);

// Where the drawing of a group starts along x: minus the part before the bridge, else the distance
// into the starting span, else 0; 0 without a starting span or length.
double previewStartX(const ReinforcementStart& start, double totalLength);

// The view codes of the "Graph Type" list: "SECT", "PLAN", "ELEV".
void buildRowLines(const ReinfFlexRow& row, const std::string& view, PreviewCurves& curves);
// The member's section where entry `entry` ends, its loops added; the bar curve (curve 0) moves
// into the section's coordinates about its centroid.
void buildSectionOutline(const ReinfFlexRow& row, int entry, PreviewCurves& curves);
// The spans the group runs through: span names at mid-span, and in elevation the member's
// outline, in plan its edges (or, between sections of different distances, the lines through the
// outline's vertices) and the ends. A top row's plan shows the edges only.
void buildMemberOutline(const ReinforcementStart& start, double totalLength, const std::string& rowLocation,
                        const std::string& view, PreviewCurves& curves);
// A bottom row following the soffit: the first bundle's height above the member's bottom at every
// profile point and group boundary, and the member's outline.
void buildProfileElevation(const ReinfFlexRow& row, PreviewCurves& curves);

// Every curve of a preview, as the dialogs draw it. `entry` is the segment list's selection (0 the
// start); it matters in the section view only.
PreviewCurves buildRowPreview(const ReinfFlexRow& row, const std::string& view, int entry,
                              bool includeSection);
PreviewCurves buildStirrupPreview(const ReinfShearStirrup& group, const std::string& view, int entry,
                                  bool includeSection);
