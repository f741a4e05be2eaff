/*
 * Turns a reinforcement group into flat curves and span labels for a section, elevation or plan
 * preview. The row and stirrup builders add the steel's curves first, close a boundary and only
 * then add the concrete, because the look functions tell steel from concrete by comparing a
 * curve's index with those boundaries. Along the member, x is 0 at the beginning of the span the
 * group starts in, and spans are walked from there in the document's order. Sections that cannot
 * be computed leave out or flatten the outline instead of failing the preview.
 */
#include "dialogs/ReinfPreview.h"

#include <algorithm>
#include <memory>
#include <set>

#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "model/ReinfFlexRow.h"
#include "model/ReinfShearStirrup.h"
#include "model/Span.h"
#include "sections/BaseShape.h"
#include "sections/ModelRevision.h"
#include "sections/SectionProperties.h"

namespace {

// One section of a span: its distance (the first 0, the last the span's length) and shape.
struct SpanSection {
  double distance = 0.0;
  const BaseShape* shape = nullptr;
};

std::vector<SpanSection> spanSections(const Span& span) {
  const std::vector<BaseShape*> shapes = span.getSectionShapes();
  std::vector<double> distances = span.getSectionDistances();
  std::vector<SpanSection> sections;
  // Shapes and distances are paired by index, so differing counts give no sections at all. Null
  // shapes are dropped only after pairing, which keeps the remaining distances with their own
  // shapes.
  if (shapes.empty() || distances.size() != shapes.size()) return sections;
  distances.front() = 0.0;
  distances.back() = span.getLength();
  for (std::size_t j = 0; j < shapes.size(); ++j)
    if (shapes[j] != nullptr) sections.push_back({distances[j], shapes[j]});
  return sections;
}

SectionProperties propertiesOf(const BaseShape& shape) {
  // A shape whose properties throw gets default ones, so one bad section does not end the whole
  // drawing.
  try {
    return shape.getSectionProperties(false);
  } catch (...) {
    return {};
  }
}

double depthOf(const BaseShape& shape) {
  const SectionProperties properties = propertiesOf(shape);
  return properties.CG2top + properties.CG2bottom;
}

// The section at a position of the span, between its two neighbouring sections (the lower one
// twice where they stand at the same distance); null without sections or when it cannot be made.
std::unique_ptr<BaseShape> sectionAt(const Span& span, double position) {
  const std::vector<SpanSection> sections = spanSections(span);
  if (sections.empty()) return nullptr;
  std::vector<double> distances;
  for (const SpanSection& section : sections) distances.push_back(section.distance);
  int lower = 0;
  int upper = 0;
  // With a single section both indices stay 0 and that section serves every position.
  if (sections.size() > 1) findBracket(distances, position, lower, upper, ' ');
  if (lower < 0) return nullptr;
  const SpanSection& a = sections[static_cast<std::size_t>(lower)];
  const SpanSection& b = sections[static_cast<std::size_t>(upper)];
  // A working shape: the model's revision (and every cache keyed on it) stays.
  const ModelRevisionFreeze freeze;
  try {
    // Interpolating the shape with itself over 0 to 1 at 0 yields an owned copy. It avoids a
    // zero-length interval where both sections stand at one distance, and lets the lower section
    // stand for the interval where the two shapes do not match.
    if (a.distance == b.distance || !a.shape->canInterpolateWith(*b.shape))
      return a.shape->createInterpolated(*a.shape, 0.0, 1.0, 0.0);
    return a.shape->createInterpolated(*b.shape, a.distance, b.distance, position);
  } catch (...) {
    return nullptr;
  }
}

void addOutlineLoops(const BaseShape& shape, PreviewCurves& curves) {
  for (int i = 0; i < shape.getNumOutlines(); ++i)
    curves.add(shape.getOutlineX(i, 0.0), shape.getOutlineY(i, 0.0));
}

// The lengths of segments 1..entry.
template <class Group>
double alongToEntry(const Group& group, int entry) {
  // Entry 0 is the group's start and gives 0; with segment lengths 10 and 20, entry 2 gives 30.
  double along = 0.0;
  for (int i = 1; i <= entry && i < group.getNumSegments(); ++i) along += group.getLength(i);
  return along;
}

// The spans from the one the group starts in, each with its x, while length remains; calls
// visit(span, x) for each. Answers the length left beyond the last span.
template <class Visit>
double walkSpans(const ReinforcementStart& start, double totalLength, Visit visit) {
  if (start.span == nullptr || !(totalLength > 0.0)) return 0.0;
  // The length is counted from the span's beginning, not from the group's start. With 100
  // remaining, a start of 10 and spans of 60, it is 110: spans are visited at x 0 and 60, and the
  // answer is -10. Only a positive answer means the group runs past the last span.
  double remaining = start.remaining + start.start;
  double x = 0.0;
  const SpanOrder* order = documentContext().find<SpanOrder>();
  std::set<const Span*> seen;
  // The set of visited spans ends the walk if the span order leads back to an earlier span.
  // Without a span order only the first span is visited.
  for (const Span* span = start.span; span != nullptr && remaining > 0.0 && seen.insert(span).second;) {
    visit(*span, x);
    remaining -= span->getLength();
    x += span->getLength();
    span = order != nullptr ? order->getSpanAhedOfSpan(span) : nullptr;
  }
  return remaining;
}

void addSpanLabel(const Span& span, double x, PreviewCurves& curves) {
  curves.labels.push_back({span.getName(), x + span.getLength() / 2.0, 0.0});
}

}  // namespace

std::vector<PreviewCurveLook> rowCurveLooks(const PreviewCurves& curves, bool sectionView) {
  // The first boundary is the index of the first outline curve; without a boundary every curve
  // counts as a bar.
  const int bars = curves.boundaries.empty() ? curves.count() : curves.boundaries.front();
  std::vector<PreviewCurveLook> looks;
  for (int c = 0; c < curves.count(); ++c) {
    if (c >= bars)
      looks.push_back({1, 1, 0});
    else
      looks.push_back(sectionView ? PreviewCurveLook{3, 0, 3} : PreviewCurveLook{3, 1, 0});
  }
  return looks;
}

// Curves before the first boundary get colour 3, later segments alternate between 2 and 3, and
// whatever follows the last boundary is outline in colour 1. With boundaries 4 and 7 and nine
// curves, curves 0 to 3 get 3, 4 to 6 get 2, and 7 and 8 get 1.
std::vector<PreviewCurveLook> stirrupCurveLooks(const PreviewCurves& curves) {
  std::vector<PreviewCurveLook> looks;
  std::size_t next = 0;
  int colour = 3;
  for (int c = 0; c < curves.count(); ++c) {
    // A loop rather than a single test, so that several boundaries at the same index are all
    // passed before the curve is coloured.
    while (next < curves.boundaries.size() && c >= curves.boundaries[next]) {
      ++next;
      colour = next == curves.boundaries.size() ? 1 : (colour == 3 ? 2 : 3);
    }
    looks.push_back({colour, 1, 0});
  }
  return looks;
}

// A cut places the group's start before the span's beginning: a cut of 5 gives -5, while a start
// of 12 without a cut gives 12. Every builder that draws along the member takes its x from here,
// so steel and outline line up.
double previewStartX(const ReinforcementStart& start, double totalLength) {
  if (start.span == nullptr || !(totalLength > 0.0)) return 0.0;
  if (start.cut > 0.0) return -start.cut;
  return start.start > 0.0 ? start.start : 0.0;
}

void buildRowLines(const ReinfFlexRow& row, const std::string& view, PreviewCurves& curves) {
  const int entries = row.getNumSegments();
  const double x0 = previewStartX(row.getStartLocation(), row.getTotalLength());
  const bool plan = view == "PLAN";
  // In elevation the member's top is at 0, so a top row's distances are drawn downward as negative
  // y.
  const double sign = !plan && row.getRowLocation() == "T" ? -1.0 : 1.0;
  std::vector<std::vector<double>> positions;
  for (int i = 0; i < entries; ++i)
    positions.push_back(plan ? row.getRowPositionsParallel(i, true) : row.getRowPositionsNormal(i, true));
  for (int b = 0; b < row.getNumBundles(); ++b) {
    std::vector<double> xs, ys;
    double along = 0.0;
    for (int i = 0; i < entries; ++i) {
      // The length is added before a missing bundle is skipped, so later points keep their place.
      // From x0 12 with lengths 10 and 20 the entries stand at 12, 22 and 42; a bundle absent at
      // the middle one is drawn straight from 12 to 42.
      if (i > 0) along += row.getLength(i);
      const std::vector<double>& at = positions[static_cast<std::size_t>(i)];
      if (static_cast<std::size_t>(b) >= at.size()) continue;
      xs.push_back(x0 + along);
      ys.push_back(sign * at[static_cast<std::size_t>(b)]);
    }
    curves.add(std::move(xs), std::move(ys));
  }
}

// Expects the row's bars to be the first curve already, since that curve is moved at the end. When
// the section cannot be found or made, nothing is added and the bars stay as they are.
void buildSectionOutline(const ReinfFlexRow& row, int entry, PreviewCurves& curves) {
  Span* span = nullptr;
  double position = 0.0;
  if (!row.locate(alongToEntry(row, entry), span, position) || span == nullptr) return;
  const std::unique_ptr<BaseShape> shape = sectionAt(*span, position);
  if (!shape) return;
  addOutlineLoops(*shape, curves);
  if (curves.y.empty()) return;
  const SectionProperties properties = propertiesOf(*shape);
  const bool top = row.getRowLocation() == "T";
  // The front curve is the bars, not the outline. Their distances from the row's face become
  // heights about the centroid, where the outline lies: with CG2top 20 a top bar at 3 goes to 17,
  // with CG2bottom 30 a bottom bar at 3 goes to -27.
  for (double& y : curves.y.front()) y = top ? properties.CG2top - y : y - properties.CG2bottom;
}

void buildMemberOutline(const ReinforcementStart& start, double totalLength, const std::string& rowLocation,
                        const std::string& view, PreviewCurves& curves) {
  walkSpans(start, totalLength, [&](const Span& span, double x) {
    // The label comes before the check for sections, so a span without any is still named.
    addSpanLabel(span, x, curves);
    const std::vector<SpanSection> sections = spanSections(span);
    if (sections.empty()) return;
    const double length = span.getLength();
    if (view == "ELEV") {
      // One closed loop per span: top right, top left, then the bottom from left to right and back
      // up. A span of 100 with depth 40 at x 0 runs (100,0), (0,0), (0,-40), (100,-40), (100,0).
      std::vector<double> xs{x + length, x};
      std::vector<double> ys{0.0, 0.0};
      for (const SpanSection& section : sections) {
        xs.push_back(x + section.distance);
        ys.push_back(-depthOf(*section.shape));
      }
      xs.push_back(x + length);
      ys.push_back(0.0);
      curves.add(std::move(xs), std::move(ys));
      return;
    }
    for (std::size_t j = 1; j < sections.size(); ++j) {
      const SpanSection& a = sections[j - 1];
      const SpanSection& b = sections[j];
      const SectionProperties pa = propertiesOf(*a.shape);
      const SectionProperties pb = propertiesOf(*b.shape);
      const double xa = x + a.distance;
      const double xb = x + b.distance;
      // For a top row only the outer left and right edges are drawn. Two sections at the same
      // distance are treated alike, which shows the change of width as a step.
      if (rowLocation == "T" || a.distance == b.distance) {
        curves.add({xa, xb}, {pa.CG2left, pb.CG2left});
        curves.add({xa, xb}, {-pa.CG2right, -pb.CG2right});
        continue;
      }
      if (a.shape->getNumOutlines() < 1 || b.shape->getNumOutlines() < 1) continue;
      const std::vector<double> va = a.shape->getOutlineX(0, 0.0);
      const std::vector<double> vb = b.shape->getOutlineX(0, 0.0);
      // Vertices are joined by index and surplus ones of the longer outline are left out. The sign
      // turns because plan y is positive to the left while the outline's x runs to the right.
      for (std::size_t v = 0; v < std::min(va.size(), vb.size()); ++v) curves.add({xa, xb}, {-va[v], -vb[v]});
    }
    const SectionProperties first = propertiesOf(*sections.front().shape);
    const SectionProperties last = propertiesOf(*sections.back().shape);
    curves.add({x, x}, {first.CG2left, -first.CG2right});
    curves.add({x + length, x + length}, {last.CG2left, -last.CG2right});
  });
}

// A bottom row follows the member's underside, so its height above the bottom must be combined
// with the local depth. The depths are gathered as a profile sorted by x, the segment ends are
// inserted, and the row's line and then the outline are read from it. Where the row has no place
// on the spans, the plain row lines are drawn without an outline.
void buildProfileElevation(const ReinfFlexRow& row, PreviewCurves& curves) {
  const ReinforcementStart start = row.getStartLocation();
  const double total = row.getTotalLength();
  if (start.span == nullptr || !(total > 0.0)) {
    buildRowLines(row, "ELEV", curves);
    curves.closeBoundary();
    return;
  }
  struct ProfilePoint {
    double x = 0.0;
    double depth = 0.0;
    bool spanBoundary = false;
  };
  std::vector<ProfilePoint> profile;
  double walked = 0.0;
  const double remaining = walkSpans(start, total, [&](const Span& span, double x) {
    addSpanLabel(span, x, curves);
    walked += span.getLength();
    const std::vector<SpanSection> sections = spanSections(span);
    for (std::size_t j = 0; j < sections.size(); ++j)
      profile.push_back(
          {x + sections[j].distance, depthOf(*sections[j].shape), j == 0 || j + 1 == sections.size()});
  });
  if (profile.empty() || !(start.cut > 0.0 || start.start < walked)) {
    buildRowLines(row, "ELEV", curves);
    curves.closeBoundary();
    return;
  }
  const double x0 = previewStartX(start, total);
  // The group's segment ends become profile points, their depth between their neighbours'.
  double boundary = x0;
  for (int i = 1; i < row.getNumSegments(); ++i) {
    boundary += row.getLength(i);
    if (!(boundary > 0.0) || !(boundary < profile.back().x)) continue;
    const auto after = std::find_if(profile.begin(), profile.end(),
                                    [boundary](const ProfilePoint& p) { return p.x >= boundary; });
    // A point already at this x needs no second one, and without a point before it there is
    // nothing to interpolate from.
    if (after == profile.end() || after->x == boundary || after == profile.begin()) continue;
    const ProfilePoint& before = *(after - 1);
    // Between depth 40 at x 0 and depth 60 at x 100, a segment end at 25 gets t 0.25 and depth 45.
    // Inserting before the found point keeps the profile sorted for the next search.
    const double t = (boundary - before.x) / (after->x - before.x);
    profile.insert(after, {boundary, before.depth + t * (after->depth - before.depth), false});
  }
  // Takes a distance from the row's start, not a preview x. Only the first position is used, so
  // the row appears as one line here.
  const auto height = [&row](double along) {
    const std::vector<double> heights = row.getPositionsNormal(along, true);
    return heights.empty() ? 0.0 : heights.front();
  };
  std::vector<double> xs, ys;
  const double end = x0 + total;
  constexpr double kSlack = 1e-9;
  for (std::size_t p = 0; p < profile.size(); ++p) {
    const ProfilePoint& point = profile[p];
    // The slack keeps a point at the row's end, whose x was summed segment by segment and may
    // differ from x0 plus the total by rounding.
    if (point.x < x0 - kSlack || point.x > end + kSlack) continue;
    // The part before the first span has no section of its own and takes the depth at the span's
    // beginning.
    if (p == 0 && start.cut > 0.0) {
      xs.push_back(-start.cut);
      ys.push_back(height(0.0) - point.depth);
    }
    xs.push_back(point.x);
    // The top is at 0, so a height of 3 above the bottom at depth 45 is drawn at -42.
    ys.push_back(height(std::min(point.x - x0, total)) - point.depth);
    // A row longer than the spans is carried on past the last one at that span's end depth.
    if (p + 1 == profile.size() && remaining > 0.0) {
      xs.push_back(point.x + remaining);
      ys.push_back(height(std::min(point.x - x0 + remaining, total)) - point.depth);
    }
  }
  curves.add(std::move(xs), std::move(ys));
  curves.closeBoundary();

  std::vector<double> mx, my;
  for (const ProfilePoint& point : profile) {
    mx.push_back(point.x);
    my.push_back(-point.depth);
    // Going up to the top and back draws the span's end line without breaking the single outline
    // curve: at x 100 and depth 40 it passes (100,-40), (100,0), (100,-40).
    if (point.spanBoundary) {
      mx.insert(mx.end(), {point.x, point.x});
      my.insert(my.end(), {0.0, -point.depth});
    }
  }
  mx.insert(mx.end(), {profile.back().x, 0.0});
  my.insert(my.end(), {0.0, 0.0});
  curves.add(std::move(mx), std::move(my));
}

PreviewCurves buildRowPreview(const ReinfFlexRow& row, const std::string& view, int entry,
                              bool includeSection) {
  PreviewCurves curves;
  if (view == "SECT") {
    // The inner maximum keeps the upper limit from falling below 0 for a row without segments.
    const int k = std::clamp(entry, 0, std::max(0, row.getNumSegments() - 1));
    curves.add(row.getRowPositionsParallel(k, false), row.getRowPositionsNormal(k, false));
    curves.closeBoundary();
    if (includeSection) buildSectionOutline(row, k, curves);
    return curves;
  }
  // Only this combination needs the changing depth; a top row hangs from the straight top at 0,
  // and without the outline there is no underside to follow.
  if (view == "ELEV" && includeSection && row.getRowLocation() == "B") {
    buildProfileElevation(row, curves);
    return curves;
  }
  buildRowLines(row, view, curves);
  curves.closeBoundary();
  if (includeSection)
    buildMemberOutline(row.getStartLocation(), row.getTotalLength(), row.getRowLocation(), view, curves);
  return curves;
}

PreviewCurves buildStirrupPreview(const ReinfShearStirrup& group, const std::string& view, int entry,
                                  bool includeSection) {
  PreviewCurves curves;
  const int entries = group.getNumSegments();
  if (view == "SECT") {
    const int k = std::clamp(entry, 0, std::max(0, entries - 1));
    ReinfShearStirrup::Polylines xs, ys;
    group.getSectionPolylinesAtSegmentEnd(k, false, xs, ys);
    for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i) curves.add(xs[i], ys[i]);
    curves.closeBoundary();
    Span* span = nullptr;
    double position = 0.0;
    if (includeSection && group.locate(alongToEntry(group, k), span, position) && span != nullptr)
      if (const std::unique_ptr<BaseShape> shape = sectionAt(*span, position))
        addOutlineLoops(*shape, curves);
    return curves;
  }
  const bool plan = view == "PLAN";
  const ReinforcementStart start = group.getStartLocation();
  const double x0 = previewStartX(start, group.getTotalLength());
  // Entry 0 is only the start, so stirrups begin with segment 1.
  for (int i = 1; i < entries; ++i) {
    std::vector<double> positions;
    ReinfShearStirrup::Polylines xs, ys;
    // In elevation the legs hang from the member's top, which the outline puts at 0.
    group.getStirrupSections(i, false, !plan, positions, xs, ys);
    const int before = curves.count();
    for (std::size_t p = 0; p < positions.size() && p < xs.size() && p < ys.size(); ++p) {
      // Plan y is positive toward the left face; the stirrups' x runs toward the right one.
      std::vector<double> across = plan ? xs[p] : ys[p];
      if (plan)
        for (double& value : across) value = -value;
      // A stirrup stands at one place along the member, so all its points share one x, counted
      // from the group's start.
      std::vector<double> along(across.size(), x0 + positions[p]);
      curves.add(std::move(along), std::move(across));
    }
    // A segment that drew nothing closes no boundary, so the colours still alternate between the
    // segments that are visible.
    if (curves.count() > before) curves.closeBoundary();
  }
  // Stirrups go through the section: the plan shows the member's vertex lines, as for a bottom row.
  if (includeSection) buildMemberOutline(start, group.getTotalLength(), "B", view, curves);
  return curves;
}
