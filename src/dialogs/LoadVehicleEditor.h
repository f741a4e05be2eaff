#pragma once

#include <memory>
#include <string>
#include <vector>

class AppManager;
class LaneLoad;
class LiveLoadVehicle;
class LoadManager;
class LongTruck;
class ModelChangeNotice;

// The live-load vehicles of the document: the specification's vehicles (the library), of which
// only the active flags change here, and the user's own, edited as working copies. Each vehicle
// envelopes its entries, a truck and/or a lane with three flags and four application flags.
//
// Every user vehicle owns a live-load row of the load-factor table. The editor logs each edit of
// the vehicle list (-1 for a vehicle added, the working position of one deleted) and OK replays
// the log on the table in order, so that the rows are added and removed as the vehicles were.
// Nothing is written before OK, and then only when anything differs.
class LoadVehicleEditor {
 public:
  static constexpr const char* kNoVehicles = "No vehicles yet";
  static constexpr const char* kNoEntries = "No live loads yet";
  static constexpr const char* kNoTruck = "(No Truck)";
  static constexpr const char* kNoLane = "(No Lane)";

  // What the entry fields hold: the positions in the truck and lane lists (the position after
  // the last stands for none) and the seven flags.
  struct EntryValues {
    int truck = 0;
    int lane = 0;
    bool impactOnTruck = false;
    bool impactOnLane = false;
    bool neglectAxles = false;
    bool posMom = false;
    bool negMom = false;
    bool shear = false;
    bool intReac = false;
  };

  LoadVehicleEditor(AppManager& manager, ModelChangeNotice& notice);
  ~LoadVehicleEditor();
  LoadVehicleEditor(const LoadVehicleEditor&) = delete;
  LoadVehicleEditor& operator=(const LoadVehicleEditor&) = delete;

  // "DESIGN", "PERMIT", "FATIGUE" and the texts the category list shows for them.
  static const std::vector<std::string>& categories();
  static const std::vector<std::string>& categoryTexts();

  int specType() const { return specType_; }
  bool showsUser() const { return libraryChoice == 1; }
  int libraryCount() const { return static_cast<int>(library_.size()); }
  int workingCount() const { return static_cast<int>(working_.size()); }
  const LiveLoadVehicle& workingVehicle(int index) const;
  const std::vector<int>& libraryFlags() const { return libraryFlags_; }
  const std::vector<int>& workingFlags() const { return workingFlags_; }
  const std::vector<int>& listEditLog() const { return log_; }

  int shownCount() const;
  bool isShown(int index) const { return index >= 0 && index < shownCount(); }
  // The shown vehicle at that position, null outside the shown list.
  const LiveLoadVehicle* shownAt(int index) const;
  bool isEntryOf(int vehicle, int entry) const;
  int entryCount(int vehicle) const;

  // The lists' lines: the vehicles, the selected vehicle's entries, the truck and lane choices.
  std::vector<std::string> vehicleLines() const;
  // Clamps the selected vehicle to the shown list, as the list is filled.
  std::vector<std::string> entryLines();
  std::vector<std::string> truckLines() const;
  std::vector<std::string> laneLines() const;
  int noTruck() const { return static_cast<int>(trucks_.size()); }
  int noLane() const { return static_cast<int>(lanes_.size()); }

  // Shows the library (0) or the user vehicles (1); a selection past the end becomes 0.
  void chooseLibrary(int choice);
  // The selected vehicle into the fields; the selected entry clamped to its entries.
  void showVehicle();
  // The fields of that entry of the selected vehicle; its truck or lane at the none position when
  // it is not offered.
  EntryValues entryValues(int entry) const;
  // The fields into the shown user vehicle and its shown entry. A library vehicle is never
  // written: its fields are disabled and hold its own values.
  void storeFields(const EntryValues& entry);
  // The exchange's checks of the selected vehicle: "OK" or the message. The name is trimmed, and
  // not asked for while no vehicle is shown.
  std::string checkName();
  std::string checkEntries() const;
  // An entry may not lose both its truck and its lane: the refusal, or "" when the choice stands.
  static std::string emptyEntryRefusal(const EntryValues& entry, int noTruck, int noLane);

  // At once, for the selected vehicle: its name typed (user vehicles only) and its active flag.
  bool renameSelected(const std::string& typed);
  void setSelectedActive(bool active);

  // New and Copy append a user vehicle, active, and show it; Delete removes the selected user
  // vehicle (nothing checks what else uses it) and goes back to the library when none is left.
  void newVehicle();
  void copyVehicle();
  void deleteVehicle();
  // Entries of the selected user vehicle; the last entry is never deleted.
  void newEntry();
  void copyEntry();
  void deleteEntry();

  bool isModified() const;
  // Hands the vehicles and flags to the load manager, brings the load-factor rows in step and
  // tells the document, when anything changed.
  void commit();

  int libraryChoice = 0;
  int selectedVehicle = 0;
  int shownVehicle = 0;
  int selectedEntry = 0;
  int shownEntry = 0;
  std::string name;
  int active = 0;
  int categoryIndex = -1;

 private:
  LiveLoadVehicle* mutableShownAt(int index);
  std::vector<int>& shownFlags() { return showsUser() ? workingFlags_ : libraryFlags_; }
  const std::vector<int>& shownFlags() const { return showsUser() ? workingFlags_ : libraryFlags_; }
  void appendUserVehicle(std::unique_ptr<LiveLoadVehicle> vehicle);
  void addDefaultEntry(LiveLoadVehicle& vehicle) const;
  LongTruck* truckAt(int position) const;
  LaneLoad* laneAt(int position) const;

  LoadManager& loads_;
  ModelChangeNotice& notice_;
  int specType_ = 0;
  std::vector<LiveLoadVehicle*> library_;
  std::vector<int> libraryFlags_;
  std::vector<int> initialLibraryFlags_;
  std::vector<LiveLoadVehicle*> managerUser_;
  std::vector<int> initialUserFlags_;
  std::vector<std::unique_ptr<LiveLoadVehicle>> working_;
  std::vector<int> workingFlags_;
  std::vector<LongTruck*> trucks_;
  std::vector<LaneLoad*> lanes_;
  std::vector<int> log_;
};
