#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/FieldLines.h"
#include "core/GeneralFormat.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/PersistentDataItem.h"
#include "loads/BasicLoad.h"
#include "loads/LaneLayout.h"
#include "loads/LoadFactors.h"
#include "loads/LoadValueChecks.h"
#include "model/BridgeModelChecks.h"
#include "model/FieldRules.h"
#include "model/Span.h"
#include "model/Substructure.h"
#include "sections/BridgeObject.h"
#include "units/UnitKeys.h"

namespace load_value_checks {

namespace {

std::string numberText(double value) {
  return std::isfinite(value) ? formatGeneral(value + 0.0) : std::string("not a finite number");
}

// A stored number as the document writes it, so the value a refusal names is the one to look for.
std::string storedText(double value) {
  return PersistentDataItem::realText(value + 0.0);
}

// The least normal number as a refusal names it: its fifteen digits, not the seventeen that tell
// it from its neighbours.
std::string leastNormalText() {
  return PersistentDataItem::realTextDigits(std::numeric_limits<double>::min(), 15);
}

std::string lengthText(double value) {
  return refusalValueText(value, unit_key::kMajorLength);
}

// A distance of a placed load: a ratio of its member's length, or a length.
std::string distanceText(const BasicLoad& load, double value) {
  return load.getDistIsRatio() ? numberText(value) : lengthText(value);
}

}  // namespace

std::string documentRefusal(const std::string& words, const std::string& key, const std::string& owner,
                            int line, const std::string& value) {
  return words + ": " + key + " of " + owner +
         (line > 0 ? " at line " + std::to_string(line) : std::string()) + " is " + value + ".";
}

std::string keyAtLine(const std::string& key, const FieldLineOf& lineOf) {
  const int line = lineOf ? lineOf(key) : 0;
  return line > 0 ? key + " at line " + std::to_string(line) : key;
}

bool isSubnormal(double value) {
  return field_rules::isSubnormal(value);
}

std::string subnormalWords() {
  return "A number other than 0 must be at least " + leastNormalText() +
         " in size";
}

void refuseSubnormal(Persistence& persistence, const char* key, double value, const std::string& owner) {
  throw PersistenceException(
      documentRefusal(subnormalWords(), key, owner, persistence.lastLine(), storedText(value)));
}

void transferReal(Persistence& persistence, const char* key, double& field, const std::string& owner) {
  persistence.transferReal(key, field);
  if (persistence.isLoading() && isSubnormal(field)) refuseSubnormal(persistence, key, field, owner);
}

// ---- Lane layouts

std::string laneObjectProblem(const BridgeObject* object, bool superstructure) {
  const bool fits = superstructure ? dynamic_cast<const Span*>(object) != nullptr
                                   : dynamic_cast<const Substructure*>(object) != nullptr;
  return fits ? std::string() : std::string("Invalid component");
}

std::string laneDistanceProblem(double distance, const BridgeObject* object) {
  if (!(distance >= 0.0)) return "Distance in span is negative";
  if (isSubnormal(distance)) return subnormalWords();
  // The document keeps fifteen digits of a distance the dialog took at the span's length.
  const auto* span = dynamic_cast<const Span*>(object);
  if (!std::isfinite(distance) || (span != nullptr && distance > span->getLength() * (1.0 + 1.0e-12)))
    return "Distance is beyond the span length";
  return {};
}

std::string laneNumberProblem(double lanes) {
  if (!(lanes > 0.0) || isSubnormal(lanes)) return "Number of lanes must be positive";
  return {};
}

const std::vector<std::string>& laneCategoryWords() {
  static const std::vector<std::string> words{"all", "DESIGN", "PERMIT", "FATIGUE"};
  return words;
}

const std::vector<std::string>& laneForceWords() {
  static const std::vector<std::string> words{"all", "V", "M+", "M-", "Mc"};
  return words;
}

namespace {

// The object an entry names, as the refusal shows it.
std::string objectDescription(const BridgeObject* object) {
  if (object == nullptr) return "nothing";
  if (object->getName().empty()) return "an unnamed " + object->getClassName();
  return "\"" + object->getName() + "\" (a " + object->getClassName() + ")";
}

}  // namespace

std::string laneLayoutProblem(const LaneLayout& layout) {
  for (const bool superstructure : {true, false}) {
    std::vector<LaneDistrib> distributions;
    layout.getDistributions(superstructure ? "super" : "sub", distributions);
    for (std::size_t d = 0; d < distributions.size(); ++d) {
      const std::vector<LaneLayInfo>& entries = distributions[d].entries;
      for (std::size_t e = 0; e < entries.size(); ++e) {
        const LaneLayInfo& entry = entries[e];
        const std::string owner =
            "entry " + std::to_string(e + 1) + (e == 0 ? " (the bridge begin)" : "") +
            " of lane distribution " + std::to_string(d + 1) + " of the " +
            (superstructure ? "superstructure (SuperLayout)" : "substructure (SubstLayout)");
        if (e > 0) {
          // A span or bent deleted since keeps its rows, as the dialog shows them: they serve no point.
          if (std::string words = laneObjectProblem(entry.bridgeObject, superstructure); !words.empty())
            return documentRefusal(words, "BridgeObject", owner, entry.objectLine,
                                   objectDescription(entry.bridgeObject) + ", not " +
                                       (superstructure ? "a span" : "a bent or support"));
          if (superstructure)
            if (std::string distance = laneDistanceProblem(entry.distance, entry.bridgeObject);
                !distance.empty()) {
              const auto* span = dynamic_cast<const Span*>(entry.bridgeObject);
              return documentRefusal(
                  distance, "Distance", owner, entry.distanceLine,
                  lengthText(entry.distance) + (span != nullptr ? ", on span \"" + span->getName() +
                                                                      "\" of " + lengthText(span->getLength())
                                                                : std::string()));
            }
        }
        if (std::string lanes = laneNumberProblem(entry.numLanes); !lanes.empty())
          return documentRefusal(lanes, "NumLanes", owner, entry.lanesLine, numberText(entry.numLanes));
        if (std::string count = laneCountProblem(entry.numLanes, superstructure, static_cast<int>(d) + 1,
                                                 static_cast<int>(e) + 1);
            !count.empty())
          return count.substr(0, count.size() - 1) +
                 (entry.lanesLine > 0 ? " (NumLanes at line " + std::to_string(entry.lanesLine) + ")." : ".");
      }
    }
  }
  return {};
}

// ---- Load factors

std::string loadFactorProblem(double factor) {
  if (!(std::fabs(factor) <= kMostLoadFactor))
    return "A load factor must be between " + formatGeneral(-kMostLoadFactor) + " and " +
           formatGeneral(kMostLoadFactor);
  if (isSubnormal(factor))
    return "A load factor must be 0 or at least " + leastNormalText() +
           " in size";
  return {};
}

std::string loadFactorTableProblem(const LoadFactors& table, const FieldLineOf& lineOf) {
  std::vector<std::string> codes, qualifiers, cases, names, descriptions, kinds;
  table.getRowKeys(codes, qualifiers, cases);
  table.getCombinations(names, descriptions, kinds);
  const std::vector<std::vector<double>> factors = table.getFactors();
  for (std::size_t c = 0; c < factors.size(); ++c) {
    for (std::size_t r = 0; r < factors[c].size(); ++r) {
      const std::string words = loadFactorProblem(factors[c][r]);
      if (words.empty()) continue;
      std::string row = r < codes.size() ? codes[r] : std::string();
      for (const std::vector<std::string>* keys : {&qualifiers, &cases})
        if (r < keys->size() && !(*keys)[r].empty()) row += " " + (*keys)[r];
      const std::string where =
          "load combination \"" + (c < names.size() ? names[c] : "") + "\" for \"" + row + "\" (LoadFactors)";
      // A factor the document set is named by its stored entry.
      const int entry = table.storedEntryOf(static_cast<int>(c), static_cast<int>(r));
      if (entry < 0) return documentRefusal(words, "the factor", where, 0, numberText(factors[c][r]));
      const std::string key = FieldLines::entry("UserFactors", static_cast<std::size_t>(entry));
      return documentRefusal(words, key, where, lineOf ? lineOf(key) : 0, numberText(factors[c][r]));
    }
  }
  return {};
}

// ---- Placed loads

std::string settlementMessage() {
  return "Support Settlement may only be applied:   (1) in Global Coordinates System and(2) At the "
         "beginning of the span 1 for Abutment at beginning of the Bridge or (3) At the end of last span "
         "for Abutment at the end of the Bridge or (4) At the beginning of a Column.Please note that "
         "settlements can only be applied at a support that is declared as fixed in the direction of "
         "imposed settlement.";
}

std::string distributedSettlementMessage() {
  return "Distributed settlement is not permitted";
}

std::string endBeforeStartMessage() {
  return "End load distance must be greater than start distance";
}

std::string placedLoadRuleProblem(const BasicLoad& load, const std::string& owner,
                                  const FieldLineOf& lineOf) {
  const auto line = [&lineOf](const char* key) { return lineOf ? lineOf(key) : 0; };
  const struct {
    double value;
    const char* key;
  } numbers[] = {{load.getDistance(BasicLoad::BEGIN), "DistanceBeg"},
                 {load.getDistance(BasicLoad::END), "DistanceEnd"},
                 {load.getMagnitude(BasicLoad::BEGIN), "MagnitudeBeg"},
                 {load.getMagnitude(BasicLoad::END), "MagnitudeEnd"}};
  for (const auto& number : numbers)
    if (isSubnormal(number.value))
      return documentRefusal(subnormalWords(), number.key, owner, line(number.key), storedText(number.value));
  const bool distributed = load.getLoadType() == BasicLoad::DISTRIBUTED;
  const int vector = load.getLoadVector();
  if (vector == BasicLoad::DISPLACEMENT || vector == BasicLoad::ROTATION) {
    const std::string kind = vector == BasicLoad::DISPLACEMENT ? "a displacement" : "a rotation";
    if (distributed)
      return documentRefusal(distributedSettlementMessage(), "LoadType", owner, line("LoadType"),
                             "DISTRIBUTED, of " + kind);
    if (load.getLoadSystem() != BasicLoad::GLOBAL)
      return documentRefusal(settlementMessage(), "LoadSystem", owner, line("LoadSystem"),
                             "LOCAL, of " + kind);
    // At the member's start, or at its end as a ratio (the dialog keeps a settlement's place as a
    // ratio).
    const double at = load.getDistance(BasicLoad::BEGIN);
    if (!(at == 0.0 || (load.getDistIsRatio() && at == 1.0)))
      return documentRefusal(settlementMessage(), "DistanceBeg", owner, line("DistanceBeg"),
                             distanceText(load, at) + ", of " + kind);
  }
  if (distributed && load.getDistance(BasicLoad::END) < load.getDistance(BasicLoad::BEGIN))
    return documentRefusal(endBeforeStartMessage(), "DistanceEnd", owner, line("DistanceEnd"),
                           distanceText(load, load.getDistance(BasicLoad::END)) +
                               ", before its DistanceBeg " +
                               distanceText(load, load.getDistance(BasicLoad::BEGIN)));
  return {};
}

}  // namespace load_value_checks
