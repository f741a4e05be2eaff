#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "StructuralTestSupport.h"
#include "core/AppManager.h"
#include "core/AppSettings.h"
#include "loads/LoadManager.h"
#include "model/BridgeBuilder.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "model/SpanHinge.h"
#include "model/TransportInfluence.h"
#include "structural/SplineModel.h"
#include "support/ModelEnvironment.h"

// Shear and moment influence lines read as the live-load analysis reads them (through the
// structural model, at the result points the span itself places) against closed forms: a simple
// span on a pin and a roller, two equal spans continuous over a middle support (the three-moment
// equation below), and the same two spans with a hinge in the second. Every ordinate at every
// unit-load position is checked, and the shear line must jump by exactly 1 between the two unit
// loads that bracket each section.

namespace influence_line_closed_form_test {

namespace {

constexpr double kTolerance = 1.0e-6;  // of the ordinate's scale: 1 for shear, L / 4 for moment
constexpr double kBracket = 1.0e-6;    // the unit loads' distance either side of a result point
constexpr double kSamePlace = 1.0e-9;  // a load this close to a section acts at it
constexpr double kStiff = 1.0e12;

// Response at a section to a downward unit load, in the program's signs: shear positive when the
// part left of the section is pushed up (a unit load just right of the section of a simple span
// gives 1 - x/L), moment positive in sagging. A load at the section itself counts as lying left
// of it.
struct Response {
  double shear;
  double moment;
};

bool atOrLeft(double a, double x) {
  return a <= x + kSamePlace;
}

// A span from 0 to L with end moments mStart and mEnd (hogging negative), loaded or not by the unit
// load at a; section at x.
Response spanPiece(double L, double mStart, double mEnd, bool loaded, double a, double x) {
  const double startShear = (loaded ? 1.0 - a / L : 0.0) + (mEnd - mStart) / L;
  const bool left = loaded && atOrLeft(a, x);
  return {startShear - (left ? 1.0 : 0.0), mStart + startShear * x - (left ? x - a : 0.0)};
}

// The load acts in span i at a from that span's start, the section lies in span j at x from its
// start on the given side (1 minus, 2 plus, 0 none); every span has length L.
using ClosedForm = Response (*)(double L, int i, double a, int j, double x, int side);

Response simpleSpan(double L, int, double a, int, double x, int) {
  return spanPiece(L, 0.0, 0.0, true, a, x);
}

// Two equal spans continuous over the middle support. The three-moment equation with M = 0 at the
// outer ends, 2 M_B (L + L) = -P c (L^2 - c^2) / L for a load at c from the far end of a span,
// gives the moment over the middle support.
Response twoSpans(double L, int i, double a, int j, double x, int) {
  const double c = i == 0 ? a : L - a;
  const double middle = -c * (L * L - c * c) / (4.0 * L * L);
  return j == 0 ? spanPiece(L, 0.0, middle, i == 0, a, x) : spanPiece(L, middle, 0.0, i == 1, a, x);
}

// Two equal spans with a hinge in the second span at kHinge from the middle support: the first
// span with an overhang to the hinge, and the part from the hinge to the far end hanging on it.
constexpr double kHinge = 25.0;
Response twoSpansWithHinge(double L, int i, double a, int j, double x, int side) {
  const double hung = L - kHinge;
  const bool onOverhang = i == 1 && a < kHinge;
  const bool onHungPart = i == 1 && !onOverhang;
  // The hinge's share of a load on the hanging part, acting down on the overhang's tip.
  const double hingeForce = onHungPart ? 1.0 - (a - kHinge) / hung : 0.0;
  if (j == 0) {
    // The overhang's loads hold the first span down at the middle support.
    const double middle = onOverhang ? -a : -hingeForce * kHinge;
    return spanPiece(L, 0.0, middle, i == 0, a, x);
  }
  if (x < kHinge || (x == kHinge && side == 1)) {
    // On the overhang: the loads beyond the section, the hinge force included.
    const bool beyond = onOverhang && !atOrLeft(a, x);
    return {hingeForce + (beyond ? 1.0 : 0.0), hingeForce * (x - kHinge) + (beyond ? x - a : 0.0)};
  }
  return spanPiece(hung, 0.0, 0.0, onHungPart, a - kHinge, x - kHinge);
}

struct Beam {
  const char* name;
  int spans;
  double length;
  int evenNodes;
  ClosedForm closedForm;
  bool hinge = false;  // kHinge into the second span
};

// Rigid across and up, in torsion about the span axis and, for a pin, along the span; free in
// bending.
FrameSpring bearing(bool holdsAlong) {
  FrameSpring spring;
  for (int c : {0, 1, 2, 3})
    spring.stiffness[static_cast<std::size_t>(c * 7)] = c == 0 && !holdsAlong ? 0.0 : kStiff;
  spring.axis1 = Point3D(1, 0, 0);
  spring.axis2 = Point3D(0, 1, 0);
  return spring;
}

FrameSpring noSpring() {
  FrameSpring spring;
  spring.axis1 = Point3D(1, 0, 0);
  spring.axis2 = Point3D(0, 1, 0);
  return spring;
}

class InfluenceLineClosedFormTest : public ::testing::Test {
 protected:
  InfluenceLineClosedFormTest() : environment(ModelEnvironment::kUS, SpecKind::LrfdUS) {}

  // A new document whose only load is the live load (its unit-load cases are the lines read here),
  // with the document's default influence step.
  void newDocument() {
    environment.manager().reset();
    model = environment.manager().getBridgeModel();
    members.clear();
    LoadManager& loads = *environment.manager().getLoadManager();
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> active;
    loads.getVehicles(vehicles, active);
    for (std::size_t v = 0; v < vehicles.size(); ++v) loads.setVehicleActive(static_cast<int>(v), v == 0);
    loads.setLoadTypeActive(0, false);
    loads.setLoadTypeActive(1, false);
  }

  StructuralSources sources() {
    AppManager& manager = environment.manager();
    return {model, manager.getLoadManager(), manager.getAppSettings()};
  }

  // The beam as spans of the bridge model (so positions are measured along the bridge) and the
  // frame the structural model gets for it; the spans place their own result points.
  FrameInput frameOf(const Beam& beam) {
    FrameInput in;
    in.materials = {MaterialInput{0.15, 3600.0 * 144, 1500.0 * 144, 6.0e-6}};
    Span* back = nullptr;
    for (int s = 0; s < beam.spans; ++s) {
      Span* span = bridge_test::addSpan(*model, "Span " + std::to_string(s + 1), beam.length);
      model->getConnectivity()->connectSpan(span, back, nullptr);
      back = span;
      members.push_back(span);
      SpanInput input = straightSpan(span->getName(), s * beam.length, beam.length, 0.0, deck.get());
      input.member = span;
      input.evenNodes = beam.evenNodes;
      if (beam.hinge && s == 1) {
        SpanHinge hinge;
        hinge.setDistanceInSpan(kHinge);
        span->setHinge(1, hinge);
        span->setNumHinges(1);
        // Free to rotate in the vertical plane only.
        FrameSpring joint = bearing(true);
        joint.stiffness[4 * 7] = kStiff;
        input.hingeDistances = {kHinge};
        input.hingeSprings = {{joint, noSpring()}};
      }
      std::vector<double> distances;
      std::vector<int> sides;
      span->computeResultStations(distances, sides);
      for (std::size_t k = 0; k < distances.size(); ++k)
        input.resultPoints.push_back({distances[k], sides[k]});
      in.spans.push_back(input);
    }
    for (int k = 0; k <= beam.spans; ++k) {
      SubstructureInput sub;
      sub.name = "Support " + std::to_string(k + 1);
      sub.type = SubstructureInput::SUPPORT;
      sub.spanBack = k - 1;
      sub.spanAhead = k < beam.spans ? k : -1;
      sub.location = Point3D(k * beam.length, 0.0, 0.0);
      // A pin at the start, rollers elsewhere.
      sub.connectionBack = {bearing(k == 0), noSpring()};
      sub.connectionAhead = sub.connectionBack;
      in.substructures.push_back(sub);
    }
    return in;
  }

  ModelEnvironment environment;
  BridgeModel* model = nullptr;
  std::vector<Span*> members;
  std::unique_ptr<RectangleShape> deck = makeRectangle(8.0, 2.0);
};

// Worst deviation of one line from its closed form, and where.
struct Worst {
  double deviation = 0.0;
  std::string where;
  void take(double actual, double expected, double position) {
    const double d = std::fabs(actual - expected);
    if (d <= deviation) return;
    deviation = d;
    std::ostringstream text;
    text.precision(12);
    text << "unit load at " << position << ": " << actual << ", closed form " << expected;
    where = text.str();
  }
};

const Beam kBeams[] = {
    {"simple span 100, a node at every tenth point", 1, 100.0, 10, simpleSpan},
    {"simple span 100, tenth points between nodes", 1, 100.0, 3, simpleSpan},
    {"simple span 60, a node at every tenth point", 1, 60.0, 10, simpleSpan},
    {"simple span 60, mid-span on a node, other tenth points between", 1, 60.0, 4, simpleSpan},
    {"simple span 60, one element", 1, 60.0, 0, simpleSpan},
    {"two spans 100 + 100, a node at every tenth point", 2, 100.0, 10, twoSpans},
    {"two spans 100 + 100, tenth points between nodes", 2, 100.0, 3, twoSpans},
    {"two spans 100 + 100 with a hinge, both sides of it at a joint", 2, 100.0, 10, twoSpansWithHinge, true},
};

}  // namespace

TEST_F(InfluenceLineClosedFormTest, ShearAndMomentLinesAtEveryResultPointAreTheClosedForm) {
  for (const Beam& beam : kBeams) {
    SCOPED_TRACE(beam.name);
    newDocument();
    const FrameInput in = frameOf(beam);
    SplineModel structure(std::make_unique<CountingDriver>());
    structure.buildModel(in, sources());
    structure.solve();
    const double L = beam.length;
    const double momentScale = L / 4.0;

    for (int j = 0; j < beam.spans; ++j) {
      for (const ResultStation& station : in.spans[static_cast<std::size_t>(j)].resultPoints) {
        const double x = station.distance;
        SCOPED_TRACE("span " + std::to_string(j + 1) + ", result point at " + std::to_string(x) + " side " +
                     std::to_string(station.side));
        BridgePoint point;
        point.setMember(members[static_cast<std::size_t>(j)]);
        point.setDistance(x);
        point.setSide(station.side);
        TransportInfluence request;
        request.setPoint(&point);
        structure.provideData(request);
        const std::vector<double> positions = request.getPositions();
        const std::vector<double> shear = request.getInfluenceLine(1);
        const std::vector<double> moment = request.getInfluenceLine(5);
        ASSERT_FALSE(positions.empty());
        ASSERT_EQ(shear.size(), positions.size());

        Worst shearWorst;
        Worst momentWorst;
        int left = -1;
        int right = -1;
        const double section = j * L + x;
        for (std::size_t k = 0; k < positions.size(); ++k) {
          const double p = positions[k];
          const int i = beam.spans == 2 && p > L ? 1 : 0;
          const Response expected = beam.closedForm(L, i, p - i * L, j, x, station.side);
          shearWorst.take(shear[k], expected.shear, p);
          momentWorst.take(moment[k], expected.moment, p);
          if (std::fabs(p - (section - kBracket)) < kSamePlace) left = static_cast<int>(k);
          if (std::fabs(p - (section + kBracket)) < kSamePlace) right = static_cast<int>(k);
        }
        EXPECT_LE(shearWorst.deviation, kTolerance) << "shear, " << shearWorst.where;
        EXPECT_LE(momentWorst.deviation, kTolerance * momentScale) << "moment, " << momentWorst.where;
        ASSERT_GE(left, 0) << "no unit load just before the section";
        ASSERT_GE(right, 0) << "no unit load just after the section";
        EXPECT_NEAR(shear[static_cast<std::size_t>(right)] - shear[static_cast<std::size_t>(left)], 1.0,
                    kTolerance);
      }
    }
  }
}

}  // namespace influence_line_closed_form_test
