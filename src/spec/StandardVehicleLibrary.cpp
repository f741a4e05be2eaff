// The standard trucks and lanes of each design code, as value-with-unit texts. The unit written
// in a text decides how it is converted, so SI and US rows give slightly different internal
// values (35.0 kN is not exactly 8.0 kip).

#include <memory>
#include <string>
#include <vector>

#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"
#include "units/UnitConverter.h"

namespace {

using Texts = std::vector<std::string>;

// n equal texts in a row.
Texts times(int n, const std::string& text) {
  // A count of 0 gives an empty list, and permit relies on that: with b = 1 the second group has
  // one axle, and times(b - 1, ...) gives no spacings. The count must not be negative, because the
  // cast would turn it into a huge size.
  return Texts(static_cast<std::size_t>(n), text);
}

// Strings lists together in the order given, so the axles of a truck read from one end to the
// other across the parts.
Texts join(std::initializer_list<Texts> parts) {
  Texts all;
  for (const Texts& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// One unit system's definition of a truck. An empty maximum means no upper bound.
struct TruckTexts {
  // Holds one more weight than firstSpacings has spacings, as spacing i lies between axles i and i
  // + 1. A truck of one axle has an empty spacing list.
  Texts firstWeights;
  Texts firstSpacings;
  // The smallest gap between the two groups. Empty is read as 0.0 by defineTruck.
  std::string minSpacing;
  std::string maxSpacing;
  // Empty for a truck of a single group, whose spacing limits are then empty too. A second group
  // of one axle has a weight here and no entry in secondSpacings.
  Texts secondWeights;
  Texts secondSpacings;
};

struct TruckRow {
  // Also the key by which defaultVehicleRows refers to the truck, so a changed name must be
  // changed there as well.
  const char* name;
  // Both definitions must describe the same axles in the same order; defineTruck receives just one
  // of them.
  TruckTexts si;
  TruckTexts us;
};

// An empty text must not get here: defineTruck tests the spacing limits first and puts plain
// numbers in their place.
double parse(const std::string& text) {
  return unitConverter.parseValue(text);
}

// Keeps the order and the count, so value i still belongs to axle or gap i, and an empty list
// stays empty.
std::vector<double> parseAll(const Texts& texts) {
  std::vector<double> values;
  values.reserve(texts.size());
  for (const std::string& text : texts) values.push_back(parse(text));
  return values;
}

// The table is built on the first call and then shared by reference. It holds texts rather than
// numbers, so the conversion happens anew each time a library is built from it.
const std::vector<TruckRow>& lrfdTrucks() {
  static const std::vector<TruckRow> rows = [] {
    // Two sets of constants are kept because their SI values differ: 116.000 and 240.000 kN here,
    // 115.7 and 240.3 kN for the rows made by permit. The US numbers agree (26 and 54 kip), but
    // merging the sets would shift the SI trucks.
    const std::string kN116 = "116.000 kN", kN240 = "240.000 kN", kN214 = "214.000 kN", m55 = "5.500 m";
    const std::string k26 = "26.000 kip", k54 = "54.000 kip", k48 = "48.000 kip", ft18 = "18.000 ft";
    const std::string r26 = "26.0 kip", r54 = "54.0 kip", rft18 = "18.0 ft";
    const std::string rkN116 = "115.7 kN", rkN240 = "240.3 kN", rm55 = "5.5 m";
    // The count leaves out the lighter front axle. dv("DV P13", 6) gives 7 axles of 26 + 6 x 48 =
    // 314 kip in US texts, with 6 spacings of 18 ft, 108 ft in all.
    auto dv = [&](const char* name, int axles) {
      return TruckRow{name,
                      {join({{kN116}, times(axles, kN214)}), times(axles, m55), "", "", {}, {}},
                      {join({{k26}, times(axles, k48)}), times(axles, ft18), "", "", {}, {}}};
    };
    // Permit trucks of two groups: the first of 1 + a axles, the second of b axles.
    auto permit = [&](const char* name, int a, const char* siMax, const char* usMax, int b) {
      // For "P13 LRFR" with a = 3 and b = 3, the first group is 26 + 3 x 54 = 188 kip over 54 ft,
      // the gap runs from 18 to 50 ft, and the second group is 3 x 54 = 162 kip over 36 ft. b must
      // be at least 1.
      return TruckRow{
          name,
          {join({{rkN116}, times(a, rkN240)}), times(a, rm55), rm55, siMax, times(b, rkN240),
           times(b - 1, rm55)},
          {join({{r26}, times(a, r54)}), times(a, rft18), rft18, usMax, times(b, r54), times(b - 1, rft18)}};
    };
    // 1 + 4 + 4 + 1 + 4 + 4 + 2 = 20 axles. The list is in US texts and serves as the SI
    // definition too.
    const Texts cooper = join({{"40.000 kip"},
                               times(4, "80.000 kip"),
                               times(4, "52.000 kip"),
                               {"40.000 kip"},
                               times(4, "80.000 kip"),
                               times(4, "52.000 kip"),
                               {"16.000 kip", "16.000 kip"}});
    // 19 spacings for the 20 axles. The first nine add up to 56 ft and lead to the second 40 kip
    // axle, the next nine to 53 ft, and the last is 2 ft, 111 ft in all. An axle added to one list
    // needs its partner in the other.
    const Texts cooperSpacings = join({{"8.000 ft"},
                                       times(3, "5.000 ft"),
                                       {"9.000 ft", "5.000 ft", "6.000 ft", "5.000 ft", "8.000 ft"},
                                       {"8.000 ft"},
                                       times(3, "5.000 ft"),
                                       {"9.000 ft", "5.000 ft", "6.000 ft", "5.000 ft", "5.000 ft"},
                                       {"2.000 ft"}});
    // Some rows are fractions of the design truck, written out: the Contraflexure weights are 0.9
    // of it (0.9 x 8.0 = 7.2 kip, 0.9 x 32.0 = 28.8 kip) and the LL deflection weights a quarter
    // (8.0 / 4 = 2.0 kip). Nothing links them in code, so a change to one row does not reach the
    // others.
    return std::vector<TruckRow>{
        {"HL-93 Design Truck",
         {{"35.0 kN", "145.0 kN"}, {"4.3 m"}, "4.3 m", "9.0 m", {"145.0 kN"}, {}},
         {{"8.0 kip", "32.0 kip"}, {"14.0 ft"}, "14.0 ft", "30.0 ft", {"32.0 kip"}, {}}},
        {"HL-93 Design Tandem",
         {{"110.0 kN", "110.0 kN"}, {"1.2 m"}, "", "", {}, {}},
         {{"25.0 kip", "25.0 kip"}, {"4.0 ft"}, "", "", {}, {}}},
        {"HL-93 Contraflexure",
         {{"31.5 kN", "130.5 kN", "130.5 kN"},
          {"4.3 m", "4.3 m"},
          "15.0 m",
          "",
          {"31.5 kN", "130.5 kN", "130.5 kN"},
          {"4.3 m", "4.3 m"}},
         {{"7.2 kip", "28.8 kip", "28.8 kip"},
          {"14.0 ft", "14.0 ft"},
          "50.0 ft",
          "",
          {"7.2 kip", "28.8 kip", "28.8 kip"},
          {"14.0 ft", "14.0 ft"}}},
        {"HL-93 Low Boy",
         {{"110.0 kN", "110.0 kN"}, {"1.2 m"}, "8.0 m", "12.0 m", {"110.0 kN", "110.0 kN"}, {"1.2 m"}},
         {{"25.0 kip", "25.0 kip"}, {"4.0 ft"}, "26.0 ft", "40.0 ft", {"25.0 kip", "25.0 kip"}, {"4.0 ft"}}},
        {"HL-93 LL deflection",
         {{"8.75 kN", "36.25 kN"}, {"4.3 m"}, "4.3 m", "9.0 m", {"36.25 kN"}, {}},
         {{"2.0 kip", "8.0 kip"}, {"14.0 ft"}, "14.0 ft", "30.0 ft", {"8.0 kip"}, {}}},
        {"HL-93 Fatigue Truck",
         {{"35.0 kN", "145.0 kN", "145.0 kN"}, {"4.3 m", "9.0 m"}, "", "", {}, {}},
         {{"8.0 kip", "32.0 kip", "32.0 kip"}, {"14.0 ft", "30.0 ft"}, "", "", {}, {}}},
        {"Fatigue Permit Truck",
         {join({{kN116}, times(4, kN240)}), times(4, m55), "", "", {}, {}},
         {join({{k26}, times(4, k54)}), times(4, ft18), "", "", {}, {}}},
        {"DV P15 Long Deck",
         {join({{kN116}, times(3, kN240)}), times(3, m55), "5.5 m", "18.3 m", times(4, kN240), times(3, m55)},
         {join({{k26}, times(3, k54)}), times(3, ft18), "18.0 ft", "60.0 ft", times(4, k54), times(3, ft18)}},
        dv("DV P13", 6),
        dv("DV P11", 5),
        dv("DV P9", 4),
        dv("DV P7", 3),
        dv("DV P5", 2),
        {"H-10 Truck",
         {{"17.6 kN", "70.4 kN"}, {"4.3 m"}, "", "", {}, {}},
         {{"4.0 kip", "16.0 kip"}, {"14.0 ft"}, "", "", {}, {}}},
        {"H-5 Truck",
         {{"8.8 kN", "35.2 kN"}, {"4.3 m"}, "", "", {}, {}},
         {{"2.0 kip", "8.0 kip"}, {"14.0 ft"}, "", "", {}, {}}},
        {"Legal Truck - Type 3",
         {{"70.400 kN", "74.800 kN", "74.800 kN"}, {"4.570 m", "1.220 m"}, "", "", {}, {}},
         {{"16.000 kip", "17.000 kip", "17.000 kip"}, {"15.000 ft", "4.000 ft"}, "", "", {}, {}}},
        {"Legal Truck - Type 3S2",
         {join({{"44.000 kN"}, times(4, "68.200 kN")}),
          {"3.350 m", "1.220 m", "6.710 m", "1.220 m"},
          "",
          "",
          {},
          {}},
         {join({{"10.000 kip"}, times(4, "15.500 kip")}),
          {"11.000 ft", "4.000 ft", "22.000 ft", "4.000 ft"},
          "",
          "",
          {},
          {}}},
        {"Legal Truck - Type 3-3",
         {join({times(3, "52.800 kN"), {"70.400 kN", "61.600 kN", "61.600 kN"}}),
          {"4.570 m", "1.220 m", "4.570 m", "4.880 m", "1.220 m"},
          "",
          "",
          {},
          {}},
         {join({times(3, "12.000 kip"), {"16.000 kip", "14.000 kip", "14.000 kip"}}),
          {"15.000 ft", "4.000 ft", "15.000 ft", "16.000 ft", "4.000 ft"},
          "",
          "",
          {},
          {}}},
        permit("P5 LRFR", 1, "12.2 m", "40.0 ft", 1),
        permit("P7 LRFR", 1, "12.2 m", "40.0 ft", 2),
        permit("P9 LRFR", 2, "12.2 m", "40.0 ft", 2),
        permit("P11 LRFR", 2, "12.2 m", "40.0 ft", 3),
        permit("P13 LRFR", 3, "15.2 m", "50.0 ft", 3),
        permit("P15 LRFR", 3, "18.3 m", "60.0 ft", 4),
        permit("P5 ANNUAL", 1, "12.2 m", "40.0 ft", 1),
        permit("P15 DUAL", 3, "18.3 m", "60.0 ft", 4),
        {"Cooper E80", {cooper, cooperSpacings, "", "", {}, {}}, {cooper, cooperSpacings, "", "", {}, {}}},
    };
  }();
  return rows;
}

// LFD trucks have one definition, in US texts, for both unit systems.
const std::vector<std::pair<const char*, TruckTexts>>& lfdTrucks() {
  static const std::vector<std::pair<const char*, TruckTexts>> rows = [] {
    // The same axles as the US rows of the LRFD table. The equal names do not clash, because a
    // specification builds from the table of its own design code alone.
    auto dv = [](int axles) {
      return TruckTexts{
          join({{"26.000 kip"}, times(axles, "48.000 kip")}), times(axles, "18.000 ft"), "", "", {}, {}};
    };
    // Legal trucks run the other way from the LRFD rows, weights and spacings alike: Type 3 is 17,
    // 17, 16 kip with 4 and 15 ft here, against 16, 17, 17 kip with 15 and 4 ft there. The
    // negative moment rider is two single axles with a gap from 0 ft upward without bound.
    return std::vector<std::pair<const char*, TruckTexts>>{
        {"HS 20-44", {{"8.0 kip", "32.0 kip"}, {"14.0 ft"}, "14.0 ft", "30.0 ft", {"32.0 kip"}, {}}},
        {"Military", {{"24.0 kip", "24.0 kip"}, {"4.0 ft"}, "", "", {}, {}}},
        {"HS 20-44 Moment Rider (+)", {{"18.0 kip"}, {}, "", "", {}, {}}},
        {"HS 20-44 Moment Rider (-)", {{"18.0 kip"}, {}, "0.0 ft", "", {"18.0 kip"}, {}}},
        {"HS 20-44 Shear Rider", {{"26.0 kip"}, {}, "", "", {}, {}}},
        {"DV P13", dv(6)},
        {"DV P11", dv(5)},
        {"DV P9", dv(4)},
        {"DV P7", dv(3)},
        {"DV P5", dv(2)},
        {"Legal Truck - Type 3",
         {{"17.000 kip", "17.000 kip", "16.000 kip"}, {"4.000 ft", "15.000 ft"}, "", "", {}, {}}},
        {"Legal Truck - Type 3S2",
         {join({times(4, "15.500 kip"), {"10.000 kip"}}),
          {"4.000 ft", "22.000 ft", "4.000 ft", "11.000 ft"},
          "",
          "",
          {},
          {}}},
        // The LRFD legal truck reversed, as the other two legal trucks are.
        {"Legal Truck - Type 3-3",
         {{"14.000 kip", "14.000 kip", "16.000 kip", "12.000 kip", "12.000 kip", "12.000 kip"},
          {"4.000 ft", "16.000 ft", "15.000 ft", "4.000 ft", "15.000 ft"},
          "",
          "",
          {},
          {}}},
    };
  }();
  return rows;
}

struct LaneRow {
  // The design code the lane belongs to; buildLaneLibrary skips the rows of other codes.
  int type;
  const char* name;
  const char* si;
  const char* us;
};

constexpr LaneRow kLanes[] = {
    {Specification::kLRFD, "HL-93 Design Lane", "9.3 N/mm", "0.64 kip/ft"},
    {Specification::kLRFD, "HL-93 Contraflexure Lane", "8.37 N/mm", "0.576 kip/ft"},
    {Specification::kLFD, "HS 20-44 Lane", "640.0 lb/ft", "640.0 lb/ft"},
};

// Turns one definition into numbers and hands it to addSpecTruck. The caller has already chosen
// the unit system, so nothing here depends on it.
void defineTruck(Specification& spec, const char* name, const TruckTexts& texts) {
  std::vector<double> firstWeights, firstSpacings, secondWeights, secondSpacings;
  clearAxleLists(firstWeights, firstSpacings, secondWeights, secondSpacings);
  firstWeights = parseAll(texts.firstWeights);
  firstSpacings = parseAll(texts.firstSpacings);
  secondWeights = parseAll(texts.secondWeights);
  secondSpacings = parseAll(texts.secondSpacings);
  // The unbounded marker is a plain number; it never passes through the converter.
  const double minSpacing = texts.minSpacing.empty() ? 0.0 : parse(texts.minSpacing);
  // HS 20-44 gets 14 to 30 ft, HL-93 Contraflexure 50 ft to unbounded. A truck of a single group
  // has both texts empty and gets 0.0 to unbounded.
  const double maxSpacing = texts.maxSpacing.empty() ? LongTruck::kUnboundedSpacing : parse(texts.maxSpacing);
  LongTruck* truck = spec.addSpecTruck(name, firstWeights, firstSpacings, minSpacing, maxSpacing,
                                       secondWeights, secondSpacings);
  // The name is wrapped in a string because == on two char pointers would compare addresses. The
  // text must stay equal to the one in lfdTrucks, or the flag is silently not set.
  if (std::string(name) == "HS 20-44 Moment Rider (-)") truck->setExclusiveSpan(true);
}

}  // namespace

// The design code picks the table. A code other than these two adds no trucks.
void Specification::buildVehicleLibrary() {
  if (specType_ == kLRFD) {
    // Without this test the choice below would take any unit that is not SI for US.
    if (specUnit_ != kSI && specUnit_ != kUS) return;
    for (const TruckRow& row : lrfdTrucks()) defineTruck(*this, row.name, specUnit_ == kSI ? row.si : row.us);
  } else if (specType_ == kLFD) {
    // The unit is not tested, since these rows have a single definition.
    for (const auto& [name, texts] : lfdTrucks()) defineTruck(*this, name, texts);
  }
}

// Can be run again without making duplicates: a lane that already has the row's name is kept and
// only gets its load value set anew.
void Specification::buildLaneLibrary() {
  for (const LaneRow& row : kLanes) {
    if (row.type != specType_) continue;
    // Applies to LRFD rows alone; an LFD lane is built whatever the unit is.
    if (row.type == kLRFD && specUnit_ != kSI && specUnit_ != kUS) continue;
    const double value = parse(specUnit_ == kSI ? row.si : row.us);
    LaneLoad* lane = findLane(row.name);
    if (lane == nullptr) {
      lanes_.push_back(std::make_unique<LaneLoad>());
      // The list owns the lane. The plain pointer stays valid when the list grows, because only
      // the owning pointers move, not the lanes.
      lane = lanes_.back().get();
      lane->setName(row.name);
    }
    // Reached by found and new lanes alike, so a different value held by an existing lane is
    // overwritten.
    lane->setLaneLoadValue(value);
  }
}

namespace {

struct EntryRow {
  const char* truck;  // null: no truck
  const char* lane;   // null: no lane
  // Passed to addEnvelopeVehicle in this order. General entries such as HS 20-44 set none of them;
  // special ones set their own, as the shear rider sets shear alone.
  bool posMom, negMom, shear, intReac;
};

struct VehicleRow {
  int type;
  const char* name;
  const char* category;
  // These hold for the whole vehicle and are repeated for each of its entries.
  bool impactOnTruck, impactOnLane, neglectAxles;
  std::vector<EntryRow> entries;
};

// Rows of both design codes in one table; getDefaultVehicles filters them and keeps their order.
// Trucks and lanes are given by name and must match the library tables letter for letter.
const std::vector<VehicleRow>& defaultVehicleRows() {
  static const std::vector<VehicleRow> rows = {
      {Specification::kLRFD,
       "LRFD Design Vehicle",
       "DESIGN",
       true,
       false,
       true,
       {{"HL-93 Design Truck", "HL-93 Design Lane", false, false, false, false},
        {"HL-93 Design Tandem", "HL-93 Design Lane", false, false, false, false},
        {"HL-93 Contraflexure", "HL-93 Contraflexure Lane", false, true, false, true},
        {"HL-93 Low Boy", "HL-93 Design Lane", false, true, false, true}}},
      {Specification::kLRFD,
       "LRFD Permit Vehicle",
       "PERMIT",
       true,
       false,
       true,
       {{"DV P15 Long Deck", nullptr, false, false, false, false}}},
      {Specification::kLRFD,
       "LRFD Fatigue Vehicle",
       "FATIGUE",
       true,
       false,
       false,
       {{"HL-93 Fatigue Truck", nullptr, false, false, false, false}}},
      {Specification::kLFD,
       "LFD Design Vehicle",
       "DESIGN",
       true,
       true,
       false,
       {{"HS 20-44", nullptr, false, false, false, false},
        {"Military", nullptr, false, false, false, false},
        {nullptr, "HS 20-44 Lane", false, false, false, false},
        {"HS 20-44 Moment Rider (+)", "HS 20-44 Lane", true, false, false, false},
        {"HS 20-44 Moment Rider (-)", "HS 20-44 Lane", false, true, false, false},
        {"HS 20-44 Shear Rider", "HS 20-44 Lane", false, false, true, false}}},
      {Specification::kLFD,
       "LFD Permit Vehicle",
       "PERMIT",
       true,
       true,
       false,
       {{"DV P13", nullptr, false, false, false, false},
        {"DV P11", nullptr, false, false, false, false},
        {"DV P9", nullptr, false, false, false, false},
        {"DV P7", nullptr, false, false, false, false},
        {"DV P5", nullptr, false, false, false, false}}},
  };
  return rows;
}

}  // namespace

// The caller owns the vehicles returned, but their entries are given plain pointers to trucks and
// lanes looked up in this specification. Both libraries must therefore be filled before the call.
std::vector<std::unique_ptr<LiveLoadVehicle>> Specification::getDefaultVehicles() const {
  std::vector<std::unique_ptr<LiveLoadVehicle>> vehicles;
  for (const VehicleRow& row : defaultVehicleRows()) {
    if (row.type != specType_) continue;
    auto vehicle = std::make_unique<LiveLoadVehicle>();
    vehicle->setName(row.name);
    vehicle->setVehicleCategory(row.category);
    // Makes sure the vehicle ends up with the entries of its row and no others.
    vehicle->clearEnvelopeVehicles();
    for (const EntryRow& entry : row.entries) {
      LongTruck* truck = entry.truck ? findTruck(entry.truck) : nullptr;
      // findLane gives null for a name it does not know, which looks the same as an entry without
      // a lane.
      LaneLoad* lane = entry.lane ? findLane(entry.lane) : nullptr;
      vehicle->addEnvelopeVehicle(truck, row.impactOnTruck, lane, row.impactOnLane, row.neglectAxles,
                                  entry.posMom, entry.negMom, entry.shear, entry.intReac);
    }
    vehicles.push_back(std::move(vehicle));
  }
  return vehicles;
}
