#pragma once

#include <string>
#include <vector>

#include "units/UnitKeys.h"

class BasicLoadSet;
class BridgeModelInput;
class BridgeObject;

// The list of loads placed on spans and columns that the dead load, the added dead load and the
// user load sets share: the fields of the shown load as the dialog holds them (texts as typed),
// the components it may lie on, and what New, Copy, Delete, a change of type and a store do to a
// working set. Dead loads are typed as positive numbers and stored negated (acting downward), and
// are always global Y forces; user loads keep the sign typed and the vector, direction and system
// chosen.
class PlacedLoadEditor {
 public:
  static constexpr const char* kNoLoads = "No loads yet";
  static constexpr const char* kNoComponents = "No components";

  enum class Codes { downwardForce, asChosen };

  // The components are every span, then every column, in model order, taken once.
  explicit PlacedLoadEditor(const BridgeModelInput* input, Codes codes = Codes::downwardForce);

  // The message of New in a bridge without spans and columns.
  static std::string noComponentMessage();
  // The ratio field's list: only the typed text, "0" when it is empty.
  static std::string ratioEntry(const std::string& typed);
  // The BasicLoad type code of each entry of the type list: point, then distributed.
  static const std::vector<int>& loadTypeCodes();
  static std::string loadTypeName(int code);
  // "OK", the converter's own text for a text that does not read in the key, or the message for a
  // value below 0.
  static std::string checkNotNegative(const std::string& text, UnitKey key, const std::string& message);
  // Whether the two sets hold the same placed loads, on the same objects in the same order.
  static bool sameLoads(const BasicLoadSet& a, const BasicLoadSet& b);

  const std::vector<BridgeObject*>& components() const { return components_; }
  // A span's name; a column's name, " in " and its bent's name.
  std::vector<std::string> componentLines() const;
  std::vector<std::string> loadNames(const BasicLoadSet& set) const;

  int loadTypeCode() const;
  // The quantity of the shown load's magnitudes: a force, a moment, a small length or an angle,
  // per length of member for the distributed force and moment.
  UnitKey magnitudeKey() const;
  static UnitKey magnitudeKey(int typeCode, int vectorCode);

  // The shown load's fields from the load at currentIndex (0 when outside the set); the special
  // code it carries in specialCode. False, with the fields untouched, for an empty set.
  bool showLoad(const BasicLoadSet& set, std::string* specialCode = nullptr);
  // The fields into the load at currentIndex, placed on the components whose line is checked in
  // checks (one per component); nothing is written for an empty set. Texts that do not read
  // count as the converter's answer.
  void storeLoad(BasicLoadSet& set, const std::vector<int>& checks, const std::string& specialCode);

  // The exchange's checks: "OK" or the message. checkName trims the name it accepts.
  std::string checkName();
  std::string checkMagnitude(const std::string& text) const;
  // A magnitude beyond the bound the analysis applies to it, named by its field's caption ("Load
  // Magnitude", "Start Magnitude", "End Magnitude"); a point load's end magnitude, which the
  // analysis never reads, is not refused. A text that does not read is checkMagnitude's to refuse.
  std::string checkMagnitudeBound(const std::string& text, bool end) const;
  // negativeMessage: "Load distance is negative" or "Ending load distance is negative".
  std::string checkDistance(const std::string& text, const std::string& negativeMessage) const;
  // Only for a distributed load: the end beyond the start.
  std::string checkEndAfterStart() const;
  // The refusal of the first load of the set that stands on no span or column, or that a distance
  // places off a member of its list, by the rule the analysis applies; empty when there is none.
  static std::string placedLoadsProblem(const BasicLoadSet& set, const std::string& setName);

  // A new load named "Load n" on the first component, appended and made current; false with
  // nothing done without components.
  bool newLoad(BasicLoadSet& set);
  // A copy of the current load, appended under a new name and made current.
  void copyLoad(BasicLoadSet& set);
  void deleteLoad(BasicLoadSet& set);
  // The type list chose index: both magnitude texts say the same internal value in the other
  // quantity. False when the index is the current one.
  bool changeLoadType(int index);
  // Both magnitude texts re-read in one quantity and shown in another, for the same internal value.
  void reexpressMagnitudes(UnitKey from, UnitKey to);
  // A distance text as stored: a ratio's leading number, or a length read in the user's unit.
  double readDistance(const std::string& text) const;

  // The shown load, as texts.
  std::string loadName = "Load Name";
  int loadTypeIndex = 0;
  std::string startMagnitude = "0";
  std::string endMagnitude = "0";
  std::string startDistance = "0";
  std::string endDistance = "0";
  bool distIsRatio = false;
  // BasicLoad codes; only loads kept as chosen read and write them.
  int loadVector = 0;
  int loadDirection = 1;
  int loadSystem = 1;
  // The selected line of the load list, and the load the fields belong to.
  int currentIndex = 0;
  int previousIndex = 0;
  std::vector<int> componentChecks;

 private:
  void makeCurrentLast(const BasicLoadSet& set);

  std::vector<BridgeObject*> components_;
  Codes codes_;
};
