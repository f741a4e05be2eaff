/*
 * Holds the mild steel that the flexure checks assume on the top and bottom face of one check
 * point, and refines it from run to run. loadFromModel fills both faces at the point set before
 * it. After a check run, update records the area and its ratio and picks the next area through
 * chooseNextArea, while needsIteration tells whether another run is wanted. Each face keeps its
 * own state and trials, so one can be finished while the other goes on.
 */
#include "checks/FlexDesignInfo.h"

#include <memory>

#include "core/DataTransport.h"
#include "core/DocumentContext.h"
#include "core/Math.h"
#include "model/BPcomputer.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "model/TransportReinfFlex.h"
#include "sections/BaseShape.h"
#include "sections/BridgeObject.h"
#include "sections/GirderShape.h"
#include "sections/ModelDefaults.h"
#include "sections/ModelRevision.h"
#include "sections/SteelMaterial.h"

namespace {

// A point without a member counts as off a span, because dynamic_cast turns a null pointer into
// null.
bool isOnSpan(const BridgePoint* point) {
  return point != nullptr && dynamic_cast<const Span*>(point->getMember()) != nullptr;
}

}  // namespace

FlexDesignInfo::Face* FlexDesignInfo::faceOf(const std::string& face) {
  if (face == "T") return &top_;
  if (face == "B") return &bottom_;
  return nullptr;
}

const FlexDesignInfo::Face* FlexDesignInfo::faceOf(const std::string& face) const {
  if (face == "T") return &top_;
  if (face == "B") return &bottom_;
  return nullptr;
}

void FlexDesignInfo::loadFromModel() {
  if (!isOnSpan(point_)) return;
  for (const char* name : {"T", "B"}) {
    Face& face = *faceOf(name);
    TransportReinfFlex request;
    request.setProvider(ProviderKind::bridgeModel);
    request.setPoint(point_);
    request.setRowLocation(name);
    documentContext().results().ask(request);
    const double area = request.getTotalArea();
    // A row that is found but has no area counts as absent, so the face is designed instead.
    face.fromModel = request.isFound() && area > 0.0;
    if (face.fromModel) {
      face.modelArea = face.currentArea = area;
      request.getCentroid(face.offset, face.cover);
      face.yieldStrength = request.getYieldStrength();
      face.modulus = request.getElasticModulus();
    } else {
      face.modelArea = face.currentArea = request.isFound() ? area : 0.0;
    }
  }
  // The defaults below are needed only when at least one face has no model steel.
  if (top_.fromModel && bottom_.fromModel) return;

  double yieldStrength = 0.0;
  double modulus = 0.0;
  {
    // A working material for the default bars' values: setting it up is no edit of the model.
    const ModelRevisionFreeze workingMaterial;
    const SteelMaterial steel;
    yieldStrength = steel.getFy();
    modulus = steel.getElasticModulus();
  }
  // The shape must live to the end of the method, because box points into it; box is null for
  // other shapes, which get the fixed cover.
  std::unique_ptr<BaseShape> shape(BPcomputer(point_).getShape());
  const GirderShape* box = dynamic_cast<const BoxGirderShape*>(shape.get());
  for (const char* name : {"T", "B"}) {
    Face& face = *faceOf(name);
    if (face.fromModel) continue;
    face.yieldStrength = yieldStrength;
    face.modulus = modulus;
    face.currentArea = 0.0;
    // In a box girder the bars sit in the middle of the slab of their face.
    face.cover =
        box != nullptr ? box->getSlabThick(&face == &top_ ? 0 : 1) / 2.0 : defaultValue("75.0 mm", "3.0 in");
  }
}

double FlexDesignInfo::getCurrentArea(const std::string& face) const {
  const Face* f = faceOf(face);
  return f ? f->currentArea : 0.0;
}

double FlexDesignInfo::getModelArea(const std::string& face) const {
  const Face* f = faceOf(face);
  return f ? f->modelArea : 0.0;
}

double FlexDesignInfo::getYieldStrength(const std::string& face) const {
  const Face* f = faceOf(face);
  return f ? f->yieldStrength : 0.0;
}

double FlexDesignInfo::getModulus(const std::string& face) const {
  const Face* f = faceOf(face);
  return f ? f->modulus : 0.0;
}

void FlexDesignInfo::getLocation(const std::string& face, double& offset, double& cover) const {
  if (const Face* f = faceOf(face)) {
    offset = f->offset;
    cover = f->cover;
  }
}

std::string FlexDesignInfo::getState(const std::string& face) const {
  const Face* f = faceOf(face);
  return f ? f->state : std::string();
}

bool FlexDesignInfo::isFromModel(const std::string& face) const {
  const Face* f = faceOf(face);
  return f != nullptr && f->fromModel;
}

std::vector<double> FlexDesignInfo::getTrialAreas(const std::string& face) const {
  const Face* f = faceOf(face);
  return f ? f->trialAreas : std::vector<double>();
}

std::vector<double> FlexDesignInfo::getTrialRatios(const std::string& face) const {
  const Face* f = faceOf(face);
  return f ? f->trialRatios : std::vector<double>();
}

void FlexDesignInfo::update(const std::string& face, double ratio, bool faceChecked, bool designFound,
                            double lower, double trial) {
  Face* f = faceOf(face);
  // Model steel and a solved face are final, so later runs add nothing to their trial lists.
  if (f == nullptr || f->fromModel || f->state == "solved") return;
  if (!faceChecked) {
    f->state = "notApplic";
    return;
  }
  // Both lists grow together and before the area changes, because chooseNextArea reads their last
  // entries as the run just made.
  f->trialAreas.push_back(f->currentArea);
  f->trialRatios.push_back(ratio);
  if (!designFound) {
    f->state = "sectionNG";
  } else if (lower > 0.0 || trial > 0.0) {
    f->state = "design";
    // A ratio from 1 to 1.00001 is solved. A larger one is solved too while the area still equals
    // modelArea, as on a first run without steel, since there is then nothing to take away.
    if (ratio < 1.0 || (ratio > ratioTolerance_ && f->currentArea != f->modelArea))
      chooseNextArea(*f, f == &top_ ? lastFailedTrialTop_ : lastFailedTrialBottom_, lower, trial);
    else
      f->state = "solved";
  } else {
    f->state = "0asOK";
  }
}

void FlexDesignInfo::chooseNextArea(Face& face, int& lastFailedTrial, double lower, double trial) const {
  const int n = static_cast<int>(face.trialAreas.size()) - 1;
  const double area = face.trialAreas[static_cast<std::size_t>(n)];
  const double ratio = face.trialRatios[static_cast<std::size_t>(n)];
  // The upper bound is applied last, so trial wins if the two conflict.
  auto bounded = [lower, trial](double value) {
    if (value < lower) value = lower;
    if (value > trial) value = trial;
    return value;
  };
  if (ratio >= 1.0) {
    if (ratio > ratioTolerance_ && lastFailedTrial >= 0) {
      // For example, a ratio of 0.8 at area 2 and of 1.2 at area 4 give area 3 for a ratio of 1.
      const auto f = static_cast<std::size_t>(lastFailedTrial);
      // The failed trial lies below 1 and this one above the tolerance, so 1 lies between them.
      face.currentArea =
          bounded(Math::interpolate(face.trialRatios[f], ratio, face.trialAreas[f], area, 1.0));
    } else {
      face.currentArea = area;
    }
    return;
  }
  // A later passing run interpolates from this trial. The area grows by the shortfall and a fifth
  // more: ratio 0.8 at area 2 gives 1.2 / 0.8 * 2 = 3, before the bounds. With a zero area or
  // ratio there is nothing to scale, so lower or a small default starts the search.
  lastFailedTrial = n;
  if (ratio > 0.0 && area > 0.0)
    face.currentArea = bounded(1.2 / ratio * area);
  else
    face.currentArea = lower > 0.0 ? lower : defaultValue("1.0 mm2", "1.0 in2");
}

// A face still in "design" after maxIterations_ trials asks for no more runs, and its state stays
// "design".
bool FlexDesignInfo::faceNeedsIteration(const Face& face) const {
  if (face.fromModel) return false;
  return face.state == "init" ||
         (face.state == "design" && static_cast<int>(face.trialAreas.size()) < maxIterations_);
}

bool FlexDesignInfo::needsIteration() const {
  return faceNeedsIteration(top_) || faceNeedsIteration(bottom_);
}
