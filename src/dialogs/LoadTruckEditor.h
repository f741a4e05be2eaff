#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/GraficalTruck.h"

class AppManager;
class LongTruck;
class LoadManager;
class ModelChangeNotice;

// The trucks of the document: the specification's library, read only, beside working copies of
// the user trucks and the trucks made here. The shown truck is flattened into one row of axles
// (weight and the gap behind each axle, a gap that varies splitting the truck into axle sets),
// and every stored edit rebuilds the truck from that row; a row that does not make a sound truck
// leaves the truck as it was and says why. Nothing reaches the load manager before commit, which
// keeps each edited user truck the same object so that the vehicles on it see the new axles.
class LoadTruckEditor {
 public:
  static constexpr const char* kNoTrucks = "No trucks yet";
  // Counts beyond this are taken for a typing slip: building them would take ages.
  static constexpr int kMaxAxleCount = 10000;

  LoadTruckEditor(AppManager& manager, ModelChangeNotice& notice);
  ~LoadTruckEditor();
  LoadTruckEditor(const LoadTruckEditor&) = delete;
  LoadTruckEditor& operator=(const LoadTruckEditor&) = delete;

  // "Spec - LRFD" or "Spec - LFD".
  std::string libraryCaption() const;
  bool isUserShown() const { return libraryChoice == 1; }
  std::vector<LongTruck*> shownList() const;
  // The selected truck of the shown list; null when the list is empty.
  LongTruck* selectedTruckObject() const;
  int workingCount() const { return static_cast<int>(working_.size()); }
  LongTruck* workingTruck(int i) const { return working_[static_cast<std::size_t>(i)].get(); }
  const std::vector<int>& origins() const { return origins_; }

  // Fields from the selected truck.
  void showTruck();
  void loadAxleArrays();
  // One line per truck of the shown list (the placeholder when it is empty).
  std::vector<std::string> truckLines() const;
  // One line per axle of the selected truck: "Axle k:\t", the weight, "\t", the gap behind it
  // and, for a gap that varies, " to " and its maximum or " to Infinity".
  std::vector<std::string> axleLines() const;
  void chooseLibrary(int choice);

  // The field values into the selected truck and axle (user trucks only), then rebuildTruck.
  void storeFields();
  void rebuildTruck();
  // A count below 1 or above kMaxAxleCount, or the count the truck has, changes nothing; false
  // then.
  bool setAxleCount(int count);
  // The selected user truck takes the name trimmed; false for a library truck.
  bool renameSelected(const std::string& text);

  void newTruck();
  void copyTruck();
  // Empty when the truck went; else the message why it stays.
  std::string deleteTruck();

  // The checks of the fields at OK or a change of selection, in order: "OK" or the message. A
  // weight or spacing is refused below zero and above the bounds the analysis holds user trucks to.
  std::string checkName() const;
  std::string checkAxleCount() const;
  std::string checkWeight() const;
  std::string checkSpacing() const;
  std::string checkMaxSpacing() const;
  std::string checkFields() const;
  // At OK, once the fields passed: every user truck as the analysis checks it (a truck read with
  // a weight or spacing out of bounds is refused too, naming it), when anything is to be written.
  std::string checkTrucks() const;

  bool isModified() const;
  // Hands the working trucks to the load manager and tells the document, when anything changed.
  void commit();

  // The preview: the world width and where the front axle stands, and the truck's curves in the
  // given pixel rectangle.
  struct PreviewWindow {
    double width = 2.0;
    double front = 1.0;
  };
  PreviewWindow previewWindow() const;
  void previewCurves(const GraficalTruck::PixelRect& rect, std::vector<std::vector<int>>& x,
                     std::vector<std::vector<int>>& y, CurveStyleList& styles) const;

  int libraryChoice = 0;
  int selectedTruck = 0;
  int selectedAxle = 0;

  std::string nameText = "Truck Name";
  int axleCount = 1;
  int varies = 0;
  int infinity = 0;
  std::string weightText = "10";
  std::string spacingText = "10";
  std::string maxSpacingText = "10";

  std::vector<double> weights;
  std::vector<double> spacings;
  std::vector<double> maxSpacings;
  std::vector<int> variesFlags;
  std::vector<int> infiniteFlags;
  std::string problem;

 private:
  bool selectedIsUserTruck() const;
  void appendWorking(std::unique_ptr<LongTruck> truck);
  std::vector<std::string> namesOf(const std::vector<LongTruck*>& trucks) const;

  LoadManager* loads_;
  ModelChangeNotice& notice_;
  int specType_ = 0;
  std::vector<LongTruck*> library_;
  std::vector<LongTruck*> managerTrucks_;
  std::vector<std::unique_ptr<LongTruck>> working_;
  std::vector<int> origins_;
  // The texts showTruck wrote: a text stored back unchanged keeps the exact value, so that
  // passing through a truck never rounds it to the shown decimals.
  std::string shownWeightText_, shownSpacingText_, shownMaxSpacingText_;
};
