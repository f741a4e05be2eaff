// The exported FE load cases as dead load patterns with linear static cases, and their element
// loads as frame loads.

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/TextUtils.h"
#include "exchange/SAP2000TableWriter.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_ElementLoad.h"
#include "fe/FE_LoadCase.h"
#include "fe/FE_Node.h"
#include "fe/ME_Frame.h"

namespace {


// A load case with a body force is the self weight, which the structural program computes
// itself from its multiplier.
std::string patternOf(const FE_LoadCase& loadCase) {
  return (loadCase.getBodyForces().empty() ? "ADL" : "DL") + loadCase.getName();
}

using Vector = std::array<double, 3>;

double magnitudeAt(const std::vector<double>& values, std::size_t index) {
  return index < values.size() ? values[index] : 0.0;
}

Vector part(const std::vector<double>& values, std::size_t from) {
  return {magnitudeAt(values, from), magnitudeAt(values, from + 1), magnitudeAt(values, from + 2)};
}

// Local components to global ones: the sum of each local axis times its component.
Vector toGlobal(const double axes[3][3], const Vector& local) {
  Vector global{0.0, 0.0, 0.0};
  for (int i = 0; i < 3; ++i)
    for (int a = 0; a < 3; ++a)
      global[static_cast<std::size_t>(i)] += axes[a][i] * local[static_cast<std::size_t>(a)];
  return global;
}

// The file's direction of each FE direction (FE x, y, z are the file's Y, Z, X).
constexpr const char* kDistributedDirections[3] = {" Dir=Y  ", " Dir=Z  ", " Dir=X  "};
// Every load goes out in global axes, so the point table always takes its global texts.
constexpr const char* kPointDirections[3] = {" Dir=Y  ", " Dir=Z  ", " Dir=X "};

}  // namespace

bool SAP2000TableWriter::memberAxes(const ME_Element& member, double axes[3][3]) {
  const auto* frame = dynamic_cast<const ME_Frame*>(&member);
  const FE_Node* first = member.getFirstNode();
  const FE_Node* last = member.getLastNode();
  if (frame == nullptr || first == nullptr || last == nullptr) return false;
  const FE_Vector3D p = first->getCoordinates();
  const FE_Vector3D q = last->getCoordinates();
  Vector x{q.x - p.x, q.y - p.y, q.z - p.z};
  double web[3] = {0.0, 0.0, 0.0};
  frame->getWebVector(web);
  Vector z{x[1] * web[2] - x[2] * web[1], x[2] * web[0] - x[0] * web[2], x[0] * web[1] - x[1] * web[0]};
  const double xLength = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
  const double zLength = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
  if (!(xLength > 0.0) || !(zLength > 1e-12 * xLength) || !std::isfinite(xLength) || !std::isfinite(zLength))
    return false;
  for (double& v : x) v /= xLength;
  for (double& v : z) v /= zLength;
  const Vector y{z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
  for (int i = 0; i < 3; ++i) {
    axes[0][i] = x[static_cast<std::size_t>(i)];
    axes[1][i] = y[static_cast<std::size_t>(i)];
    axes[2][i] = z[static_cast<std::size_t>(i)];
  }
  return true;
}

void SAP2000TableWriter::writeLoadCases() {
  std::vector<const FE_LoadCase*> cases;
  for (const std::string& name : loadCases_)
    if (const FE_LoadCase* loadCase = analysis_.getLoadCase(name)) cases.push_back(loadCase);

  header("LOAD PATTERN DEFINITIONS");
  for (const FE_LoadCase* c : cases)
    add(kSeparator + ("LoadPat=" + patternOf(*c)) +
        "  DesignType=Dead   SelfWtMult=" + (c->getBodyForces().empty() ? "0" : "1"));
  opening();
  header("LOAD CASE DEFINITIONS");
  for (const FE_LoadCase* c : cases)
    add(kSeparator + ("Case=" + patternOf(*c)) + "  Type=LinStatic   DesignType=Dead");
  header("CASE - STATIC 1 - LOAD ASSIGNMENTS");
  for (const FE_LoadCase* c : cases)
    add(kSeparator + ("Case=" + patternOf(*c)) + "  LoadType=\"Load pattern\"" + kSeparator +
        ("LoadName=" + patternOf(*c)) + "  LoadSF=1");
}

void SAP2000TableWriter::writeFrameLoads() {
  std::vector<const FE_LoadCase*> cases;
  for (const std::string& name : loadCases_)
    if (const FE_LoadCase* loadCase = analysis_.getLoadCase(name)) cases.push_back(loadCase);

  // The model holds lb, lb/ft, lb-ft and lb-ft/ft; the file declares kip and ft.
  const double force = F_;
  const double forcePerLength = F_ / L_;
  const double moment = F_ * L_;
  const double momentPerLength = F_;

  // Start and end components of a load in global axes: a load given in a member's local axes is
  // turned with the axes of its first member (the builder gives each local load one member).
  struct Components {
    Vector start;
    Vector end;
  };
  auto global = [](const FE_ElementLoad& load, std::size_t from, std::size_t endFrom) {
    Components c{part(load.getMagnitudes(), from), part(load.getMagnitudes(), endFrom)};
    double axes[3][3];
    if (load.getLocalFlag() && !load.getElements().empty() && load.getElements().front() != nullptr &&
        memberAxes(*load.getElements().front(), axes)) {
      c.start = toGlobal(axes, c.start);
      c.end = toGlobal(axes, c.end);
    }
    return c;
  };
  auto head = [this](const FE_ElementLoad& load, const FE_LoadCase& loadCase, const char* type,
                     const char* distribution) {
    std::string row = std::string(kSeparator) + kSeparator;
    for (const ME_Element* member : load.getElements())
      if (member != nullptr) row += " Frame=" + intToString(number(member->getName()) + 1);
    row += kSeparator + ("LoadPat=" + patternOf(loadCase)) + kSeparator + "CoordSys=GLOBAL   Type=" + type +
           distribution;
    return row;
  };

  header("FRAME LOADS - DISTRIBUTED");
  for (const FE_LoadCase* c : cases) {
    for (const auto& load : c->getElementLoads()) {
      const int type = load->getLoadType();
      if (type != 1 && type != 2) continue;
      const bool isMoment = type == 2;
      const double factor = isMoment ? momentPerLength : forcePerLength;
      const Components values = global(*load, 0, 3);
      std::string components;
      for (std::size_t d = 0; d < 3; ++d) {
        const std::string a = real(values.start[d] * factor);
        const std::string b = real(values.end[d] * factor);
        // A triangle starting at zero is still a load.
        if (a == "0.0" && b == "0.0") continue;
        components += kDistributedDirections[d] + std::string(isMoment ? "MOverLA=" : "FOverLA=") + a +
                      (isMoment ? " MOverLB=" : " FOverLB=") + b;
      }
      if (components.empty()) continue;
      add(head(*load, *c, isMoment ? "Moment" : "Force", "  DistType=AbsDist   RelDistA=0   RelDistB=1  ") +
          " AbsDistA=" + real(load->getStartPoint().x * L_) + kSeparator +
          " AbsDistB=" + real(load->getEndPoint().x * L_) + kSeparator + components);
    }
  }

  header("FRAME LOADS - POINT");
  for (const FE_LoadCase* c : cases) {
    for (const auto& load : c->getElementLoads()) {
      if (load->getLoadType() != 0) continue;
      const Components values = global(*load, 0, 3);
      for (const bool isMoment : {false, true}) {
        // A concentrated load holds its force, then its moment.
        const Vector& v = isMoment ? values.end : values.start;
        const double factor = isMoment ? moment : force;
        std::string components;
        for (std::size_t d = 0; d < 3; ++d) {
          const std::string value = real(v[d] * factor);
          if (value == "0.0") continue;
          components += kPointDirections[d] + std::string(isMoment ? "MOMENT=" : "FORCE=") + value;
        }
        if (components.empty()) continue;
        add(head(*load, *c, isMoment ? "Moment" : "Force", " DistType=AbsDist   RelDist=0  ") +
            " AbsDist=" + real(load->getStartPoint().x * L_) + kSeparator + components);
      }
    }
  }
}
