/*
 * Answers what reinforcement crosses a point of a span, by reducing the rows or stirrup groups
 * found there to one list and one set of summary values on the request object. Both summary
 * functions run the same way: they reset the request, narrow the member to a span, ask each piece
 * for its segment at the point, add up area-weighted sums, and divide only once something was
 * found. The line function instead passes the request on to the object it names. Nothing is kept
 * between calls; the request carries both question and answer.
 */
#include "model/ReinforcementProvider.h"

#include <string>

#include "model/ReinfFlex.h"
#include "model/ReinfFlexRow.h"
#include "model/ReinfShear.h"
#include "model/ReinfShearStirrup.h"
#include "model/Span.h"
#include "model/TransportLine.h"
#include "model/TransportReinfFlex.h"
#include "model/TransportReinfShear.h"
#include "sections/ReinfBundle.h"
#include "sections/SteelMaterial.h"

namespace {

const Span* spanOf(const BridgeObject* member) {
  return dynamic_cast<const Span*>(member);
}

// A missing material counts as strength 0.0, yet its steel area still enters the sums that divide
// the weighted strength.
double fyOf(const SteelMaterial* steel) {
  return steel != nullptr ? steel->getFy() : 0.0;
}

double modulusOf(const SteelMaterial* steel) {
  return steel != nullptr ? steel->getElasticModulus() : 0.0;
}

// Guards the averages against a zero total, so bars without area give 0.0 rather than infinity or
// NaN.
double ratioOrZero(double numerator, double denominator) {
  return denominator != 0.0 ? numerator / denominator : 0.0;
}

}  // namespace

// The path walk tests for '-' and '+' only; '0' is simply a character that is neither, which makes
// it the point itself.
char sideCharacter(int side) {
  if (side == 1) return '-';
  if (side == 2) return '+';
  return '0';
}

bool provideReinfFlex(const std::vector<ReinfFlex*>& reinforcement, const BridgeObject* member,
                      double distance, int side, TransportReinfFlex& request) {
  request.setFound(false);
  request.clearRows();
  const std::string location = request.getRowLocation();
  const Span* span = spanOf(member);
  if (span == nullptr) return false;
  const char c = sideCharacter(side);
  double sumA = 0.0;
  double sumAFy = 0.0;
  double sumAE = 0.0;
  double sumAY = 0.0;
  double sumAZ = 0.0;
  for (const ReinfFlex* base : reinforcement) {
    const auto* row = dynamic_cast<const ReinfFlexRow*>(base);
    if (row == nullptr || row->getRowLocation() != location) continue;
    // Found once for the three questions below.
    const double along = row->getDistanceAlong(span, distance, c);
    int segment = -1;
    double local = 0.0;
    row->findSegment(along, segment, local);
    // Segments count from 1, so the -1 of a point off the row, or past its end, is skipped here.
    if (segment < 1) continue;
    request.setFound(true);
    const double a = row->getBundle()->getBundleArea();
    std::vector<double> ys = row->getPositionsParallel(along, true);
    std::vector<double> zs = row->getPositionsNormal(along, true);
    const double fy = fyOf(row->getMaterial());
    const double e = modulusOf(row->getMaterial());
    // Each position stands for one whole bundle of area a, so a row weighs in by its bar count.
    // Two bars of area 1.0 at strength 60 and one of 2.0 at 75 give 270 / 4 = 67.5.
    for (std::size_t j = 0; j < ys.size(); ++j) {
      sumA += a;
      sumAFy += a * fy;
      sumAE += a * e;
      sumAY += a * ys[j];
      sumAZ += a * (j < zs.size() ? zs[j] : 0.0);
    }
    // The position lists are moved into the request, so this must follow the loop that reads them.
    request.addRow(fy, std::move(ys), std::move(zs), a, e);
  }
  if (!request.isFound()) return false;
  request.setYieldStrength(ratioOrZero(sumAFy, sumA));
  request.setCentroid(ratioOrZero(sumAY, sumA), ratioOrZero(sumAZ, sumA));
  request.setTotalArea(sumA);
  request.setElasticModulus(ratioOrZero(sumAE, sumA));
  return true;
}

bool provideReinfShear(const std::vector<ReinfShear*>& reinforcement, const BridgeObject* member,
                       double distance, int side, TransportReinfShear& request) {
  request.setFound(false);
  request.clearSegments();
  const Span* span = spanOf(member);
  if (span == nullptr) return false;
  const char c = sideCharacter(side);
  double sumAvOverS = 0.0;
  double sumAv = 0.0;
  double sumAvE = 0.0;
  double sumAvFy = 0.0;
  double sumBarArea = 0.0;
  for (const ReinfShear* base : reinforcement) {
    const auto* group = dynamic_cast<const ReinfShearStirrup*>(base);
    if (group == nullptr) continue;
    int segment = -1;
    double local = 0.0;
    group->getSegmentAt(span, distance, c, segment, local);
    if (segment < 1) continue;
    request.setFound(true);
    const double barArea = group->getBundle(segment)->getBundleArea();
    const double av = group->getNumVertLegs(segment) * barArea;
    const double s = group->getSpacing(segment);
    const double fy = fyOf(group->getMaterial(segment));
    const double e = modulusOf(group->getMaterial(segment));
    request.addSegment(s, av, e, fy);
    sumAvOverS += ratioOrZero(av, s);
    sumAv += av;
    sumAvE += av * e;
    sumAvFy += av * fy;
    sumBarArea += barArea;
  }
  if (!request.isFound()) return false;
  // The one spacing at which the total leg area gives the same area per length as all groups
  // together: 0.4 at 10 and 0.4 at 20 give 0.8 / 0.06, about 13.3.
  request.setEquivalentSpacing(ratioOrZero(sumAv, sumAvOverS));
  request.setTotalAv(sumAv);
  request.setTotalBundleArea(sumBarArea);
  request.setElasticModulus(ratioOrZero(sumAvE, sumAv));
  request.setYieldStrength(ratioOrZero(sumAvFy, sumAv));
  return true;
}

bool provideReinforcementLine(TransportLine& request) {
  const BridgeObject* object = request.getBridgeObject();
  if (object == nullptr) return false;
  if (const auto* row = dynamic_cast<const ReinfFlexRow*>(object)) {
    row->fillTransportLine(request);
    return true;
  }
  if (const auto* stirrups = dynamic_cast<const ReinfShearStirrup*>(object)) {
    stirrups->fillTransportLine(request);
    return true;
  }
  return false;
}
