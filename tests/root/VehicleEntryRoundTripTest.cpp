// What the program saves it reads back with the same meaning. An older document's vehicles are
// repaired after reading; each entry is then saved as the program understood it, so the save reads
// back with no refusal and no notice, its vehicles carry the same trucks, lanes and flags, and a
// second save is byte-identical to the first. The case that was refused on reading back: a
// document of the load-factor code that stored the other code's replacement truck, which the
// repair of an emptied vehicle puts on it. Likewise a document of this version that keeps vehicles
// naming the other code's trucks and lanes (its own Vehicles left out): they load nothing for the
// names, and are saved so; the save analyses as the document did.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/MessagePump.h"
#include "loads/LoadManager.h"
#include "reportgen/LiveLoadReport.h"
#include "root/BatchProgram.h"
#include "root/DocumentFile.h"
#include "root/RootParts.h"
#include "spec/AxleSet.h"
#include "spec/EnvelopeVehicle.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"
#include "spec/TruckResponse.h"
#include "support/ExampleEdits.h"
#include "support/ProgramGuard.h"
#include "support/TempFiles.h"

namespace vehicle_entry_round_trip_test {

using ::testing::HasSubstr;

class Recording : public MessagePump {
 public:
  void addMessage(UserMessage message) override { all.push_back(message.text); }
  std::vector<std::string> all;
};

std::string numbers(const std::vector<double>& values) {
  std::ostringstream text;
  text.precision(17);
  for (double value : values) text << ' ' << value;
  return text.str();
}

// Every vehicle as the live-load analysis takes it: its category and whether it is switched on,
// and per entry the truck's axle groups, spacing bounds and flags (the direction flag is no input
// of the analysis, but the report's placements and the truck's drawing read it), the lane's load,
// and the entry's flags.
std::string vehiclesAsAnalysed(const AppManager& manager) {
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> active;
  if (manager.getLoadManager() == nullptr) return "no loads";
  manager.getLoadManager()->getVehicles(vehicles, active);
  std::ostringstream text;
  for (std::size_t v = 0; v < vehicles.size(); ++v) {
    const LiveLoadVehicle& vehicle = *vehicles[v];
    text << '"' << vehicle.getName() << "\" " << vehicle.getVehicleCategory() << " active " << active[v]
         << '\n';
    for (int n = 0; n < vehicle.getNumEnvelopeVehicles(); ++n) {
      const EnvelopeVehicle& entry = *vehicle.getEnvelopeVehicle(n);
      // An entry whose standard names the library lacks loads nothing.
      if (entry.getLongTruck() == nullptr && entry.getLaneLoad() == nullptr) continue;
      text << "  entry:";
      if (const LongTruck* truck = entry.getLongTruck()) {
        text << " truck \"" << truck->getName() << "\" forward " << truck->isForward() << " exclusive "
             << truck->isExclusiveSpan() << " min" << numbers(truck->getMinSpacings()) << " max"
             << numbers(truck->getMaxSpacings());
        for (int k = 1; k <= truck->getNumAxleSets(); ++k)
          text << " | weights" << numbers(truck->getAxleSet(k)->getAxleWeights()) << " spacings"
               << numbers(truck->getAxleSet(k)->getAxleSpacings());
      }
      if (const LaneLoad* lane = entry.getLaneLoad())
        text << " lane \"" << lane->getName() << "\"" << numbers({lane->getLaneLoadValue()});
      text << " impact " << entry.getImpactOnTruck() << entry.getImpactOnLane() << " neglect "
           << entry.getNeglectAxles() << " limited " << entry.getLimitedApplication()
           << entry.getApplyToPosMom() << entry.getApplyToNegMom() << entry.getApplyToShear()
           << entry.getApplyToIntReac() << '\n';
    }
  }
  return text.str();
}

std::string dataFile(const std::string& name) {
  return test_support::readText(
      (std::filesystem::path(ORVALE_SOURCE_DIR) / "tests" / "data" / name).string());
}

// The load-factor code's document of 0.7.7 whose specification stored, in place of its "DV P5 Long
// Deck", the replacement truck "DV P15 Long Deck" of the other code (2 kip on one axle).
std::string withStoredReplacementTruck() {
  std::string text = dataFile("upgrade-0.7.7-lfd.orv");
  const std::string from = "\"DV P5 Long Deck\"";
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error("the document changed");
  return text.replace(at, from.size(), "\"DV P15 Long Deck\"");
}

class VehicleEntryRoundTripTest : public ::testing::Test {
 protected:
  VehicleEntryRoundTripTest() : program_(pump_) { fillProgramContext(program_.context()); }

  std::unique_ptr<AppManager> read(const std::string& path) {
    auto manager = std::make_unique<AppManager>();
    pump_.all.clear();
    loadDocument(*manager, path);
    return manager;
  }

  // Reads the text, saves it, reads the save and saves again: the save reads with no notice, the
  // vehicles keep their meaning and the second save is the first, byte for byte. Answers the
  // first read's notices.
  std::vector<std::string> expectRoundTrip(const std::string& text) {
    test_support::writeText(source_.path(), text);
    const auto first = read(source_.path());
    const std::vector<std::string> notices = pump_.all;
    saveDocument(*first, saved_.path());
    const std::string firstSave = test_support::readText(saved_.path());
    std::unique_ptr<AppManager> again;
    try {
      again = read(saved_.path());
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the save is refused: " << e.what();
      return notices;
    }
    EXPECT_THAT(pump_.all, ::testing::IsEmpty());
    EXPECT_EQ(vehiclesAsAnalysed(*again), vehiclesAsAnalysed(*first));
    saveDocument(*again, saved_.path());
    EXPECT_EQ(test_support::readText(saved_.path()), firstSave);
    return notices;
  }

  Recording pump_;
  ProgramGuard program_;
  test_support::TempFile source_{"round-trip-source.orv"};
  test_support::TempFile saved_{"round-trip-saved.orv"};
};

TEST_F(VehicleEntryRoundTripTest, AnOlderDocumentWhoseRepairUsesAStoredLibraryTruck) {
  const std::string text = withStoredReplacementTruck();
  const std::vector<std::string> notices = expectRoundTrip(text);
  // The emptied vehicle was given the stored truck, with the notice that says so.
  EXPECT_THAT(notices, ::testing::Contains(HasSubstr("Orvale is adding the DV P15 Long Deck truck")));
  test_support::writeText(source_.path(), text);
  const auto manager = read(source_.path());
  const std::string vehicles = vehiclesAsAnalysed(*manager);
  EXPECT_THAT(vehicles, HasSubstr("\"User Long Deck\" PERMIT active 1\n  entry: truck \"DV P15 Long Deck\""));
  EXPECT_THAT(
      vehicles,
      HasSubstr("\"DV P15 Long Deck\" forward 1 exclusive 0 min max | weights 5000 spacings impact 10"));
  // Saved as the document's own truck, not by a name the code's library lacks.
  saveDocument(*manager, saved_.path());
  const std::string saved = test_support::readText(saved_.path());
  EXPECT_THAT(saved, ::testing::Not(HasSubstr("<SpecTruck Type='S'> \"DV P15 Long Deck\" </SpecTruck>")));
  const std::size_t userTrucks = saved.find("<UserTrucks");
  ASSERT_NE(userTrucks, std::string::npos);
  EXPECT_NE(saved.find("\"DV P15 Long Deck\"", userTrucks), std::string::npos);
}

// An older document's standard trucks stand as today's library trucks, on the first read as on
// the read of its save: their direction, and the placements the live-load report prints from it.
// The document stores its design truck and its permit truck ("DV P15", today's long-deck truck)
// run the other way.
TEST_F(VehicleEntryRoundTripTest, AnOlderDocumentsStandardTrucksStandAsTodaysLibraryTrucks) {
  const std::string text = dataFile("upgrade-0.7.7-lrfd.orv");
  for (const char* name : {"\"HL-93 Design Truck\"", "\"DV P15\""}) {
    const std::size_t at = text.find(name);
    ASSERT_NE(at, std::string::npos) << name;
    EXPECT_EQ(text.find("<Forward Type='B'> false </Forward>", at), text.find("<Forward ", at)) << name;
  }
  test_support::writeText(source_.path(), text);
  const auto first = read(source_.path());
  saveDocument(*first, saved_.path());
  const auto again = read(saved_.path());
  const Specification today;

  // Each truck as run from its first axle at 60 ft, its sets 20 ft (design truck) or 30 ft
  // (permit truck) apart; the axles front to back as the truck ran. The design truck of 8, 32
  // and 32 kip has its variable spacing behind the second axle run forward, behind the first run
  // in reverse; the permit truck of two sets of four axles behind the fourth either way.
  struct Run {
    const char* truck;
    bool forward;
    std::vector<double> axles;
    const char* placement;
  };
  const Run runs[] = {
      {"HL-93 Design Truck",
       true,
       {60.0, 46.0, 26.0},
       "HL-93 Design Truck, Forward, 1st axle at 60.00, Variable spacing 20.00"},
      {"HL-93 Design Truck",
       false,
       {60.0, 40.0, 26.0},
       "HL-93 Design Truck, Reverse, 1st axle at 60.00, Variable spacing 20.00"},
      {"DV P15 Long Deck",
       true,
       {60.0, 42.0, 24.0, 6.0, -24.0, -42.0, -60.0, -78.0},
       "DV P15 Long Deck, Forward, 1st axle at 60.00, Variable spacing 30.00"},
      {"DV P15 Long Deck",
       false,
       {60.0, 42.0, 24.0, 6.0, -24.0, -42.0, -60.0, -78.0},
       "DV P15 Long Deck, Reverse, 1st axle at 60.00, Variable spacing 30.00"},
  };
  const std::pair<const char*, const AppManager*> readings[] = {{"the older document", first.get()},
                                                                {"its save", again.get()}};
  for (const auto& [reading, manager] : readings) {
    SCOPED_TRACE(reading);
    for (const Run& run : runs) {
      SCOPED_TRACE(std::string(run.truck) + (run.forward ? " forward" : " reverse"));
      LongTruck* truck = manager->getSpecification()->findTruck(run.truck);
      ASSERT_NE(truck, nullptr);
      EXPECT_EQ(truck->isForward(), today.findTruck(run.truck)->isForward());
      EXPECT_TRUE(truck->isForward());
      TruckResponse response;
      response.truck = truck;
      response.forward = run.forward;
      response.axlePositions = run.axles;
      EXPECT_EQ(live_load_report::truckPlacement(response, 40), run.placement);
    }
  }
}

// The older documents the program reads, and the example, read back from their saves as they were.
TEST_F(VehicleEntryRoundTripTest, EveryOlderDocumentReadsBackFromItsSave) {
  for (const char* name :
       {"upgrade-0.7.7-lfd.orv", "upgrade-0.7.7-lrfd.orv", "upgrade-0.7.9-lrfd.orv", "loads-0.7.7.orv",
        "loads-0.7.8.orv", "loads-old-lanes-P.orv", "loads-old-lanes-U.orv"}) {
    SCOPED_TRACE(name);
    expectRoundTrip(dataFile(name));
  }
  SCOPED_TRACE("the example");
  EXPECT_THAT(expectRoundTrip(test_support::exampleText()), ::testing::IsEmpty());
}

#ifdef ORVALE_PROGRAM
// The report of the batch run on the document, from its first picture on (the heading above
// holds the date and the path).
std::string reportOf(const std::string& path) {
  const BatchOutput run = runBatchProgram(path);
  EXPECT_EQ(run.status, 0) << run.output;
  const std::string report = std::filesystem::path(path).replace_extension(".ovr").string();
  const std::string text = test_support::readText(report);
  std::filesystem::remove(report);
  const std::size_t body = text.find("***GRAPHIC OBJECT***");
  return body == std::string::npos ? std::string() : text.substr(body);
}

// The report without the input summary's rows of entries that carry neither truck nor lane.
std::string withoutEmptyEntries(const std::string& report) {
  static const std::regex empty("No Truck +No Lane +[^\r\n]*\r?\n");
  return std::regex_replace(report, empty, "");
}

// The example of the load-factor code without its Vehicles: the vehicles it keeps are the other
// code's, whose names this code's library lacks. Its save was refused on reading, naming them.
TEST_F(VehicleEntryRoundTripTest, KeptVehiclesOfTheOtherCodeAreSavedAsAnalysed) {
  std::string text = test_support::exampleText();
  const std::string code = "<SpecType Type='S'> \"LRFD\" </SpecType>";
  ASSERT_NE(text.find(code), std::string::npos);
  text.replace(text.find(code), code.size(), "<SpecType Type='S'> \"LFD\" </SpecType>");
  const std::size_t from = text.find("<Vehicles ");
  const std::size_t to = text.find("\n", text.find("</NumSpecVehicles>"));
  ASSERT_NE(from, std::string::npos);
  text.erase(text.rfind("\n", from) + 1, to - text.rfind("\n", from));
  const std::vector<std::string> notices = expectRoundTrip(text);
  EXPECT_THAT(notices, ::testing::ElementsAre(HasSubstr("keep the names but carry no load for them")));
  // Analysed alike: the document and its save give the same report, but for the input summary's
  // rows of the entries that loaded nothing, which the save leaves out.
  const std::string original = reportOf(source_.path());
  EXPECT_THAT(original, HasSubstr("No Truck                  No Lane"));
  EXPECT_THAT(original, HasSubstr("Live Load - Controlling Unfactored Span Forces"));
  EXPECT_EQ(reportOf(saved_.path()), withoutEmptyEntries(original));
}
#endif

}  // namespace vehicle_entry_round_trip_test
