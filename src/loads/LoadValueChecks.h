#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "loads/BasicLoad.h"

class BridgeObject;
class LaneLayout;
class LoadFactors;
class Persistence;

// The bounds of the temperature and creep loads while they are switched on, and of the lanes of a
// user lane layout, which Analyze and the loads' dialogs keep in the same words. Each gives the
// refusal, or empty.
namespace load_value_checks {

// The line of the document that a field of the object a check is about was read from, by the
// key's path inside the object's block ("CreepLoad", "UserFactors._3"; see FieldLines); 0 where none
// is known (a value typed in a dialog, or a document changed since it was read).
using FieldLineOf = std::function<int(const std::string& path)>;
// The open document's line of the object's field (see AppManager::fieldLine).
template <class T>
int documentLine(const T* object, const std::string& path) {
  const AppManager* document = documentContext().document();
  return document != nullptr ? document->fieldLine(object, path) : 0;
}
// The lines of the object's fields in the open document.
template <class T>
FieldLineOf documentLines(const T* object) {
  return [object](const std::string& path) { return documentLine(object, path); };
}
// "<key>", followed by " at line <n>" where the field's line is known.
std::string keyAtLine(const std::string& key, const FieldLineOf& lineOf);

// The median temperature and the median raised by the rise and lowered by the fall (the stored
// TemperatureLoad1, TemperatureLoad and TemperatureLoad2), internal degrees: each a temperature a
// bridge can meet. A refusal names the line of the key behind the value, where lineOf knows it.
std::string temperatureProblem(double median, double rise, double fall, const FieldLineOf& lineOf = {});
// The rise (TemperatureLoad) alone, which the temperature dialog asks of in any case: the words of
// its refusal, or empty.
std::string temperatureRiseWords(double rise);
// The stored creep and shrinkage strain (CreepLoad, negative for a shortening).
std::string creepProblem(double strain, const FieldLineOf& lineOf = {});
// The number of lanes (NumLanes) of a user lane layout entry: at most as many lanes as the widest
// decks carry. The distribution and its entry are counted from 1 in their lists' order, as the
// lane dialog lists them; superstructure says which of the two lists holds them.
std::string laneCountProblem(double lanes, bool superstructure, int distribution, int entry);

// ---- One rule for each value: the words the loads' dialogs refuse a value in, which the document's
// check on reading and at Analyze refuse the same value in, followed by the field, its owner, the
// line of the document it stands on (when it was read from one) and the value.

// "<words>: <key> of <owner> at line <n> is <value>."; no line part for a line of 0.
std::string documentRefusal(const std::string& words, const std::string& key, const std::string& owner,
                            int line, const std::string& value);

// No length, force, temperature or ratio of a bridge is a number below the least normal double
// (about 2.2e-308) without being 0: such a number only comes of a damaged or hand-edited file, and
// divided into anything it gives an infinity.
bool isSubnormal(double value);
// The words a dialog and the document refuse such a number in.
std::string subnormalWords();
// The refusal of such a number, naming the key and the line of the item read last.
[[noreturn]] void refuseSubnormal(Persistence& persistence, const char* key, double value,
                                  const std::string& owner);
// transferReal, refusing on loading a subnormal number the document holds under the key.
void transferReal(Persistence& persistence, const char* key, double& field, const std::string& owner);

// The entries of a user lane layout, as the lane dialog refuses them ("Invalid component",
// "Distance in span is negative", "Distance is beyond the span length", "Number of lanes must be
// positive"). The first entry is the bridge begin: its object and distance are not used; a
// substructure entry's distance neither.
std::string laneObjectProblem(const BridgeObject* object, bool superstructure);
std::string laneDistanceProblem(double distance, const BridgeObject* span);
std::string laneNumberProblem(double lanes);
// The words a lane distribution may serve: vehicle categories and force applications.
const std::vector<std::string>& laneCategoryWords();
const std::vector<std::string>& laneForceWords();
// The first entry of the layout that breaks a rule, as documentRefusal words it, or empty.
std::string laneLayoutProblem(const LaneLayout& layout);

// The load factors of every combination: at most kMostLoadFactor either way (a factor switched
// off is negated). The load factor dialog refuses a cell, the document its stored UserFactors and
// Analyze the table, in the same words.
inline constexpr double kMostLoadFactor = 100.0;
std::string loadFactorProblem(double factor);
// The first factor of the table that breaks the rule, naming its combination and row, or empty;
// a factor the table holds as one of its stored entries (UserFactors) is named by that entry and,
// where lineOf knows it, its line.
std::string loadFactorTableProblem(const LoadFactors& factors, const FieldLineOf& lineOf = {});

// A placed load as the user load dialog refuses it: a settlement (a displacement or rotation)
// is a point load in global coordinates at the start (0) or end (1) of its member; a distributed
// load ends after it starts.
std::string settlementMessage();
std::string distributedSettlementMessage();
std::string endBeforeStartMessage();
// The refusal of the placed load, naming the lines of its fields (by their keys: "DistanceBeg")
// where lineOf knows them; empty when it keeps the rules. A distance or magnitude below the least
// normal number is refused too.
std::string placedLoadRuleProblem(const BasicLoad& load, const std::string& owner, const FieldLineOf& lineOf);

}  // namespace load_value_checks
