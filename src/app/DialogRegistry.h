#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QWidget;

class BaseShape;
class Bent;
class BridgePoint;
class LongTruck;
class SAPinput;
struct CommandUpdate;

// How the shell opens dialogs it cannot link: the dialog library lies above it, so it fills this
// registry and the program installs it. A command id maps to an opener; dialogs that exchange
// values with the shell have typed hooks. A command nobody registered is disabled, and a hook
// nobody filled answers as Cancel would.
class DialogRegistry {
 public:
  // The framework's modal answers.
  static constexpr int kOk = 1;
  static constexpr int kCancel = 2;

  // Gets the first object to show (an index; -1 where the dialog wants none) and a second one where
  // the dialog has one (-1 otherwise); answers the modal result.
  using Opener = std::function<int(int first, int second)>;

  void registerCommand(int commandId, Opener opener);
  bool isRegistered(int commandId) const { return openers_.contains(commandId); }
  // kCancel for a command nobody registered.
  int open(int commandId, int first = 0, int second = -1) const;
  // Enabled exactly when registered.
  void updateCommand(CommandUpdate& update) const;

  // What the model view's settings dialog shows and gives back: switches by check-box id, the
  // finite-element switches (set and read only once the analysis reached "fe"), the angles.
  struct ModelViewSettings {
    std::map<int, bool> switches;
    std::map<int, bool> feSwitches;
    bool feAvailable = false;
    double horizontalAngle = 0.0;
    double verticalAngle = 0.0;
    double angleStep = 0.0;
  };
  // The moving-truck view's settings.
  struct MovingTruckSettings {
    BridgePoint* point = nullptr;
    LongTruck* truck = nullptr;
    double position = 0.0;
    double truckStep = 0.0;
    char direction = 'F';
    int component = 0;
    char signFilter = 'A';
    char axleFilter = 'X';
  };
  // The bent chosen for an export to a bent program, with its cap.
  struct BentExportChoice {
    Bent* bent = nullptr;
    BaseShape* capSection = nullptr;
    double capWidth = 0.0;
    bool removeCapWeight = false;
    double skewAngle = 0.0;
  };
  enum class BentProgram { cavorel, quorvin };
  // The notice of a long run that Esc stops it; the shell keeps the returned object for as long as
  // the notice shows and destroys it to close it.
  class ProgressNotice {
   public:
    virtual ~ProgressNotice() = default;
  };

  // Each true for OK (the value filled in), false for Cancel or a hook nobody filled.
  std::function<void(const std::vector<std::string>& versionHistory)> about;
  std::function<bool(ModelViewSettings&)> modelViewSettings;
  std::function<bool(MovingTruckSettings&)> movingTruckSettings;
  std::function<bool(BentProgram, BentExportChoice&)> bentExportChoice;
  std::function<bool(SAPinput&)> sapOptions;
  // The notice stays above the given window (the main window), or stands alone for null.
  std::function<std::unique_ptr<ProgressNotice>(QWidget* parent)> progressNotice;

  void showAbout(const std::vector<std::string>& versionHistory) const;
  bool askModelViewSettings(ModelViewSettings& settings) const;
  bool askMovingTruckSettings(MovingTruckSettings& settings) const;
  bool askBentExportChoice(BentProgram program, BentExportChoice& choice) const;
  bool askSapOptions(SAPinput& options) const;
  // Null when nobody supplies a notice.
  std::unique_ptr<ProgressNotice> showProgressNotice(QWidget* parent = nullptr) const;

 private:
  std::map<int, Opener> openers_;
};

// The installed registry; an empty one while none is installed, so every command is disabled.
DialogRegistry& dialogRegistry();
// Not owned; null goes back to the empty one. Returns the one it replaces.
DialogRegistry* installDialogRegistry(DialogRegistry* registry);
