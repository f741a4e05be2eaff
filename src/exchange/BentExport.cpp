/*
 * Gathers the model, load and reaction data of one bent, turns it into the values a bent file
 * prints, and encodes and saves the finished lines. For live load, collectLiveLoadData picks the
 * active vehicles, columnCases ties load cases to fixed rows, selectEnvelopeEntries sorts a
 * vehicle's entries, and computeEntrySets reads one entry's reactions, merges the rider trucks
 * into their lane, rotates them and fills a row per case. The functions keep no state between
 * calls: the texts already reported and the extra steel belong to the caller. Setup problems throw
 * through refuse, while missing reactions are reported and skipped.
 */
#include "exchange/BentExport.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/DocumentContext.h"
#include "core/LineFileWriter.h"
#include "core/MessagePump.h"
#include "core/PersistentTextEncoding.h"
#include "core/ResultRouter.h"
#include "loadanalysis/ColumnEnd.h"
#include "loadanalysis/UnfactoredReac.h"
#include "loads/LoadCase.h"
#include "loads/LoadManager.h"
#include "core/AppManager.h"
#include "model/Bent.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Span.h"
#include "sections/BaseMaterial.h"
#include "sections/ConcreteMaterial.h"
#include "sections/GirderShape.h"
#include "sections/PrestressMaterial.h"
#include "sections/SteelMaterial.h"
#include "model/TransportReac.h"
#include "sections/BaseShape.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"

namespace bent_export {

void refuse(const std::string& text) {
  throw MsgErrException(UserMessage{text, true});
}

BridgeModelInput& modelInput() {
  BridgeModel* model = documentContext().bridgeModel();
  // refuse does not return, so the dereference below is reached only with both pointers set.
  if (model == nullptr || model->getModelInput() == nullptr) refuse("There is no bridge model to export");
  return *model->getModelInput();
}

bool stageReached(AnalysisStage stage) {
  const AppManager* document = documentContext().document();
  return document == nullptr || document->stageReached(stage);
}

void checkSetup(const std::string& program, const Bent* bent, const BaseShape* capShape, double capWidth) {
  if (bent == nullptr) refuse("No bent was chosen for the " + program + " file");
  if (capShape == nullptr) refuse("No cap section was chosen for the " + program + " file");
  // Written as a negated "finite and positive", so that NaN and infinity are refused along with
  // zero and negative widths.
  if (!(std::isfinite(capWidth) && capWidth > 0.0))
    refuse("The cap width of the " + program + " file must be a positive number");
}

int capGirderCount(const BaseShape& capShape) {
  const auto* box = dynamic_cast<const BoxGirderShape*>(&capShape);
  // Three interior webs give 5 girders; a box without interior webs still gives 2.
  return box != nullptr ? box->getNumberOfInteriorWebs() + 2 : 0;
}

// The returned pointers are borrowed from the model, except for the steel that extraRebar owns, so
// extraRebar must outlive the list. When the model has a steel, extraRebar is not touched. A null
// material fails all three casts and is skipped like a material of another kind.
std::vector<BaseMaterial*> exportMaterials(const BridgeModelInput& input, std::unique_ptr<SteelMaterial>& extraRebar) {
  std::vector<BaseMaterial*> materials;
  bool hasSteel = false;
  for (int i = 0; i < input.getNumMaterials(); ++i) {
    BaseMaterial* material = input.getMaterial(i);
    const bool steel = dynamic_cast<const SteelMaterial*>(material) != nullptr;
    if (!steel && dynamic_cast<const ConcreteMaterial*>(material) == nullptr &&
        dynamic_cast<const PrestressMaterial*>(material) == nullptr)
      continue;
    materials.push_back(material);
    hasSteel = hasSteel || steel;
  }
  if (!hasSteel) {
    extraRebar = std::make_unique<SteelMaterial>();
    extraRebar->setName("Rebar 1");
    materials.push_back(extraRebar.get());
  }
  return materials;
}

// The span ahead is asked only when there is no span behind. A span behind without materials gives
// null, and so does a last material that is not concrete; neither case falls back to the span
// ahead.
BaseMaterial* deckConcrete(const Span* back, const Span* ahead) {
  BaseMaterial* next = nullptr;
  if (back != nullptr && !back->getMaterials().empty())
    next = back->getMaterials().back();
  else if (back == nullptr && ahead != nullptr && !ahead->getMaterials().empty())
    next = ahead->getMaterials().front();
  return dynamic_cast<ConcreteMaterial*>(next) != nullptr ? next : nullptr;
}

// With a deck concrete the match is by object, not by name or strength, and a deck concrete
// missing from the list gives -1 rather than the first concrete.
int capConcreteIndex(const std::vector<BaseMaterial*>& materials, const BaseMaterial* deckConcrete) {
  for (std::size_t i = 0; i < materials.size(); ++i)
    if (deckConcrete != nullptr ? materials[i] == deckConcrete
                                : dynamic_cast<const ConcreteMaterial*>(materials[i]) != nullptr)
      return static_cast<int>(i);
  return -1;
}

namespace {

// The value of a component from values in the case's priority order; 0 when the case has no
// such position.
double componentValue(const LoadCase& loadCase, const std::vector<double>& values, int component) {
  const std::vector<int> priority = loadCase.getDOFpriority();
  for (std::size_t i = 0; i < priority.size(); ++i)
    if (priority[i] == component) return i < values.size() ? values[i] : 0.0;
  return 0.0;
}

// The truck and lane values of an entry for a case at one end, in the case's priority order; 0
// where the reactions hold nothing.
void entryValues(const UnfactReacLive& reactions, ColumnEnd end, int entry, const LoadCase& loadCase,
                 std::vector<double>& truck, std::vector<double>& lane) {
  std::vector<TruckResponse> trucks;
  std::vector<LaneResponse> lanes;
  reactions.getColumnReactions(end, entry, loadCase, trucks, lanes);
  const std::size_t positions = loadCase.getDOFpriority().size();
  // Both lists get one value per priority position, however many the reactions return, so callers
  // may index them by position and compare their sizes.
  truck.assign(positions, 0.0);
  lane.assign(positions, 0.0);
  for (std::size_t i = 0; i < positions; ++i) {
    if (i < trucks.size()) truck[i] = trucks[i].value;
    if (i < lanes.size()) lane[i] = lanes[i].value;
  }
}

// For the rider-lane entry: each rider truck with its lane replaces the lane's values where their
// sum governs the case in its direction.
void applyRiderReactions(const LiveLoadVehicle& vehicle, const UnfactReacLive& reactions, ColumnEnd end,
                         const std::vector<char>& tags, const LoadCase& loadCase, std::vector<double>& lane) {
  const std::vector<char> signs = loadCase.getDOFmaximize();
  // Only the sign of the first priority component decides. A case without signs gets a blank,
  // which matches neither direction below and leaves the lane as it is.
  const char sign = signs.empty() ? ' ' : signs[0];
  for (int j = 0; j < vehicle.getNumEnvelopeVehicles(); ++j) {
    if (tags[static_cast<std::size_t>(j)] != 'X') continue;
    std::vector<double> truck;
    std::vector<double> riderLane;
    entryValues(reactions, end, j, loadCase, truck, riderLane);
    if (lane.empty() || truck.size() != lane.size() || riderLane.size() != lane.size()) continue;
    const double first = truck[0] + riderLane[0];
    // The lane is overwritten as the loop runs, so a later rider has to beat the best so far: for
    // a '+' case with 50 in the lane, a rider of 30 + 25 = 55 replaces it and a following one of
    // 52 does not. All components are replaced together, so that the values still belong to one
    // loading.
    if ((sign == '+' && first > lane[0]) || (sign == '-' && first < lane[0]))
      for (std::size_t k = 0; k < lane.size(); ++k) lane[k] = truck[k] + riderLane[k];
  }
}

// Writes one row of the set: finds the components by name, turns the shear pair and the moment
// pair by the skew, then changes signs and units. Axial force, longitudinal shear and transverse
// moment change sign, so an axial value of -100 is stored as 100 times the force factor. The turn
// comes before the sign changes because it needs both members of a pair in the model's own signs.
void fillSetRow(ReactionSet& set, int row, const LoadCase& loadCase, const std::vector<double>& values,
                const Conversion& conversion) {
  const double a = -componentValue(loadCase, values, LoadCase::kAX);
  double vy = componentValue(loadCase, values, LoadCase::kVY);
  double vz = componentValue(loadCase, values, LoadCase::kVZ);
  double my = componentValue(loadCase, values, LoadCase::kMY);
  double mz = componentValue(loadCase, values, LoadCase::kMZ);
  rotatePair(vy, vz, conversion.skewAngle);
  rotatePair(my, mz, conversion.skewAngle);
  const auto k = static_cast<std::size_t>(row);
  set.values[0][k] = a * conversion.forceFactor;
  set.values[1][k] = mz * conversion.momentFactor;
  set.values[2][k] = -vy * conversion.forceFactor;
  set.values[3][k] = -my * conversion.momentFactor;
  set.values[4][k] = vz * conversion.forceFactor;
}

template <class T>
void appendOnce(std::vector<T*>& list, T* object) {
  if (std::find(list.begin(), list.end(), object) == list.end()) list.push_back(object);
}

}  // namespace

LiveLoadData collectLiveLoadData(const LoadManager* loads, const Specification* specification) {
  LiveLoadData data;
  if (loads == nullptr || !loads->isLoadTypeActive(2, -1)) return data;
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> active;
  loads->getVehicles(vehicles, active);
  // The index kept is the position in the full list, since reactions are requested by it: with
  // active flags {1, 0, 1} the kept vehicles have indices 0 and 2.
  for (std::size_t i = 0; i < vehicles.size(); ++i) {
    if (i >= active.size() || active[i] == 0 || vehicles[i] == nullptr) continue;
    data.vehicles.push_back(vehicles[i]);
    data.vehicleIndices.push_back(static_cast<int>(i));
  }
  for (const LiveLoadVehicle* vehicle : data.vehicles) {
    for (int c = 0; c < vehicle->getNumEnvelopeVehicles(); ++c) {
      LongTruck* truck = vehicle->getLongTruck(c);
      // Several envelopes can point to the same truck or lane; appendOnce compares addresses and
      // keeps the first occurrence.
      if (truck != nullptr && (specification == nullptr || !specification->isSpecTruck(truck)))
        appendOnce(data.userTrucks, truck);
      LaneLoad* lane = vehicle->getLaneLoad(c);
      if (lane != nullptr && (specification == nullptr || !specification->isSpecLane(lane)))
        appendOnce(data.userLanes, lane);
    }
  }
  return data;
}

// The request travels through the result router and comes back with the reactions set, or null.
// The set of reported texts must live as long as the whole export, because the writers ask for the
// same load more than once.
UnfactoredReac* requestReactions(Bent& bent, int kind, int index, const std::string& loadName,
                                 std::set<std::string>& reported) {
  TransportReac request;
  request.setProvider(ProviderKind::loadManager);
  request.setBridgeObject(&bent);
  request.setLoad(kind, index);
  documentContext().results().ask(request);
  if (request.getReactions() != nullptr) return request.getReactions();
  const std::string text =
      "No reactions were found for " + loadName + " at " + bent.getName() + "; its rows are left out.";
  if (reported.insert(text).second) reportMessage(text);
  return nullptr;
}

// The position in this table is the row number used in ReactionSet, and the pairs follow its
// component order. The first row of each pair seeks the sign that fillSetRow turns into a positive
// value: '-' for kAX, kVY and kMY, which it negates, and '+' for kMZ and kVZ, which it keeps.
const std::array<CaseRow, 10> kCaseRows = {{{LoadCase::kAX, '-'},
                                            {LoadCase::kAX, '+'},
                                            {LoadCase::kMZ, '+'},
                                            {LoadCase::kMZ, '-'},
                                            {LoadCase::kVY, '-'},
                                            {LoadCase::kVY, '+'},
                                            {LoadCase::kMY, '-'},
                                            {LoadCase::kMY, '+'},
                                            {LoadCase::kVZ, '+'},
                                            {LoadCase::kVZ, '-'}}};

std::vector<ColumnCase> columnCases(const LoadManager* loads) {
  std::vector<ColumnCase> cases;
  if (loads == nullptr) return cases;
  for (const LoadCase* loadCase : loads->getLoadCases(MemberKind::column)) {
    if (loadCase == nullptr) continue;
    const std::vector<int> priority = loadCase->getDOFpriority();
    const std::vector<char> signs = loadCase->getDOFmaximize();
    if (priority.empty() || signs.empty()) continue;
    for (int row = 0; row < 10; ++row)
      if (kCaseRows[static_cast<std::size_t>(row)].component == priority[0] &&
          kCaseRows[static_cast<std::size_t>(row)].sign == signs[0]) {
        // The ten rows differ from one another, so the first match is the only one. Two load cases
        // may share a row; computeEntrySets takes them in order and the later one then fills it.
        cases.push_back({loadCase, row});
        break;
      }
  }
  return cases;
}

std::string truckName(const LiveLoadVehicle& vehicle, int entry) {
  const LongTruck* truck = vehicle.getLongTruck(entry);
  return truck != nullptr ? truck->getName() : std::string();
}

std::string laneName(const LiveLoadVehicle& vehicle, int entry) {
  const LaneLoad* lane = vehicle.getLaneLoad(entry);
  return lane != nullptr ? lane->getName() : std::string();
}

std::vector<int> selectEnvelopeEntries(const LiveLoadVehicle& vehicle, const LiveLoadData& data,
                                       std::vector<char>& tags, int& riderLane) {
  std::vector<int> entries;
  // The clamp keeps a negative count from turning into a huge size.
  tags.assign(static_cast<std::size_t>(std::max(vehicle.getNumEnvelopeVehicles(), 0)), 'R');
  riderLane = -1;
  bool riderFound = false;
  for (int i = 0; i < vehicle.getNumEnvelopeVehicles(); ++i) {
    char& tag = tags[static_cast<std::size_t>(i)];
    if (vehicle.getLaneLoad(i) != nullptr && laneName(vehicle, i) == data.riderLaneName) tag = 'M';
    if (vehicle.getLongTruck(i) != nullptr && std::find(data.riderNames.begin(), data.riderNames.end(),
                                                        truckName(vehicle, i)) != data.riderNames.end()) {
      tag = 'X';
      riderFound = true;
    }
    // The rider test runs after the lane test, so an entry matching both ends up as 'X' and is
    // left out here. Riders are not evaluated by themselves; they enter through the rider lane in
    // computeEntrySets.
    if (tag != 'X') entries.push_back(i);
    if (tag == 'M') riderLane = i;
  }
  if (!riderFound) riderLane = -1;
  return entries;
}

// Rows without a load case, and the truck or lane sets of an entry that has no truck or lane, keep
// what the caller passed in. A caller that reuses one EntrySets for several entries must therefore
// check what the entry has before reading it.
void computeEntrySets(const LiveLoadVehicle& vehicle, const UnfactReacLive& reactions, int entry,
                      const std::vector<char>& tags, int riderLane, const std::vector<ColumnCase>& cases,
                      const Conversion& conversion, EntrySets& sets) {
  const bool hasTruck = vehicle.getLongTruck(entry) != nullptr;
  const bool hasLane = vehicle.getLaneLoad(entry) != nullptr;
  for (const ColumnCase& c : cases) {
    for (const ColumnEnd end : kColumnEnds) {
      const std::size_t e = columnEndIndex(end);
      std::vector<double> truck;
      std::vector<double> lane;
      entryValues(reactions, end, entry, *c.loadCase, truck, lane);
      if (entry == riderLane) applyRiderReactions(vehicle, reactions, end, tags, *c.loadCase, lane);
      if (hasTruck) fillSetRow(sets.truck[e], c.row, *c.loadCase, truck, conversion);
      if (hasLane) fillSetRow(sets.lane[e], c.row, *c.loadCase, lane, conversion);
    }
  }
}

void rotatePair(double& x, double& y, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  // Both results are computed before either is stored, since y's formula needs the old x. A
  // quarter turn takes (1, 0) to (0, 1).
  const double rx = c * x - s * y;
  const double ry = s * x + c * y;
  x = rx;
  y = ry;
}

void rotateComponents6(std::vector<double>& values, double angle) {
  if (values.size() != 6) return;
  rotatePair(values[1], values[2], angle);
  rotatePair(values[4], values[5], angle);
}

// For a w by h rectangle Ixx = w h^3 / 12 and Iyy = h w^3 / 12, so 144 Iyy^3 / Ixx is w^8 and its
// eighth root is w; h follows the same way. For 2 by 3, Ixx is 4.5 and Iyy is 2, which gives the
// eighth root of 256, or 2. The factor k then scales both sides to the shape's area without
// changing their ratio, and is 1 for a true rectangle.
Rectangle equivalentRectangle(const BaseShape& shape) {
  const SectionProperties p = shape.getSectionProperties(true);
  // The negated test also catches NaN, and it keeps the divisions below away from zero.
  if (!(p.Area > 0.0 && p.Ixx > 0.0 && p.Iyy > 0.0)) return {};
  const double w0 = std::pow(144.0 * p.Iyy * p.Iyy * p.Iyy / p.Ixx, 0.125);
  const double h0 = std::pow(144.0 * p.Ixx * p.Ixx * p.Ixx / p.Iyy, 0.125);
  const double k = std::sqrt(p.Area / (w0 * h0));
  return {w0 * k, h0 * k};
}

std::string singleLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    line += ' ';
    // Skips the LF of a CR LF pair, so that "A\r\nB" becomes "A B" with a single blank.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return line;
}

// The flag is reset on entry and speaks for this one text. An undecodable byte is replaced and
// skipped by itself, so the loop moves on with every pass and picks up again at the next byte.
std::string toWindows1252(std::string_view text, bool& replaced) {
  replaced = false;
  std::string bytes;
  bytes.reserve(text.size());
  while (!text.empty()) {
    char32_t codePoint = 0;
    const int length = decodeUtf8(text, codePoint);
    if (length == 0) {
      bytes += '?';
      replaced = true;
      text.remove_prefix(1);
      continue;
    }
    if (const auto byte = unicodeToWindows1252(codePoint)) {
      bytes += static_cast<char>(*byte);
    } else {
      bytes += '?';
      replaced = true;
    }
    text.remove_prefix(static_cast<std::size_t>(length));
  }
  return bytes;
}

void saveBentFile(const std::string& path, const std::vector<std::string>& lines, FileEncoding encoding) {
  if (encoding == FileEncoding::utf8) {
    saveLines(path, lines);
    return;
  }
  std::vector<std::string> encoded;
  encoded.reserve(lines.size());
  bool replaced = false;
  // All lines are converted before saveLines is called, so the disk is touched only with the
  // complete text in hand.
  for (const std::string& line : lines) encoded.push_back(toWindows1252(line, replaced));
  saveLines(path, encoded);
}

}  // namespace bent_export
