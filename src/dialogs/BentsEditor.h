#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/SubstructureFields.h"
#include "sheets/ColumnPageOwner.h"
#include "sheets/DlsBent.h"

class Bent;
class BridgeCmd;
class BridgeModel;
class Column;
class CommandSink;
class Span;
class Stiffness;

// The bents and their columns as the bents dialog edits them, without a window. The model is never
// touched while the user works: the editor holds copies of every bent and column (the copies' column
// lists point into the working columns), its own picture of the bridge's places, and two queues of
// undoable commands. Column commands that depend on a bent command wait in the column queue until
// the bent's own command is queued, so the document always meets a bent before its columns.
//
// The embedded sheet's pages are widget-free cores: the editor fills and reads them directly. Rows
// of the bent list show the bents along the bridge, then the stand-alone bent, then the detached
// ones.
class BentsEditor : public ColumnPageOwner {
 public:
  // A substructure place along the bridge: the bent standing there (-1 a generated support, which
  // a bent may take, -2 any other support), the spans behind and ahead (-1 none), the profile grade
  // and the superstructure's underside there.
  struct Place {
    int code = -1;
    int spanBack = -1;
    int spanAhead = -1;
    double profileElevation = 0.0;
    double undersideElevation = 0.0;
  };

  // The column last shown, in the Columns page's terms.
  struct ColumnBuffer {
    std::string name;
    int typeIndex = 0;
    std::string distanceText;
    std::string rotationText;
    int useBentElevation = 0;
    int heightIndex = 0;
    std::string topText;
    std::string bottomText;
    std::string heightText;
    int connectionIndex = 0;
    int springIndex = 0;
  };

  struct Buttons {
    bool copyBent = false;
    bool deleteBent = false;
    bool attach = false;
    std::string attachText = "Attach...";
    std::string note;
    bool columnList = false;
    bool newColumn = false;
    bool copyColumn = false;
    bool deleteColumn = false;
    // The bent list, the label and the pages.
    bool anyBent = false;
  };

  static constexpr const char* kNoColumnTypeMessage =
      "At least one column type must be\r\ndefined prior to creation of columns.\r\n\r\n";

  // userUnitSystem: 0 SI, 1 US; it picks the default column spacing.
  BentsEditor(BridgeModel& model, CommandSink& sink, int userUnitSystem);
  ~BentsEditor() override;
  BentsEditor(const BentsEditor&) = delete;
  BentsEditor& operator=(const BentsEditor&) = delete;

  DlsBent& sheet() { return sheet_; }

  int bentCount() const { return static_cast<int>(bents_.size()); }
  const Bent& bent(int index) const { return *bents_.at(static_cast<std::size_t>(index)); }
  int columnCount() const { return static_cast<int>(columns_.size()); }
  const Column& column(int index) const { return *columns_.at(static_cast<std::size_t>(index)); }
  const std::vector<Place>& places() const { return places_; }
  int standAloneBent() const { return standAloneBent_; }
  const std::vector<int>& rowMap() const { return rowMap_; }

  // The row and column helpers of the bent list.
  void rebuildRowMap();
  bool isBentPlaced(int bentIndex) const;
  int getBentOfRow(int row) const;
  int getRowOfBent(int bentIndex) const;
  int findColumn(const Column* column) const;
  // The selected column's label and distance from the page (unless skip), then the bent's columns
  // back in distance order; true when the column list must be shown again.
  bool storeSelectedColumn(bool skip);
  // The Columns page's call while the user types: stores, then tells columnListChanged.
  void updateSelectedColumn(bool skip) override;
  std::function<void()> columnListChanged;

  // The bent's list line: its name, with "\tStand Alone" or "\tDetached". The name is given, so a
  // rename shows while it is typed.
  std::string lineText(int bentIndex, const std::string& name) const;
  // The list texts; each puts an invalid current row or column on the first line.
  std::vector<std::string> fillBentList();
  std::vector<std::string> fillColumnList();
  // The current bent (and its current column) into the buffers and the pages' members; with
  // fromList false a bent named "Unknown" is shown.
  void showBent(bool fromList);
  void showColumn(bool fromList);
  // The pages show what they were handed; the label is the dialog's.
  void showControls();
  Buttons updateButtons();

  // The label exchange's check: "OK" or the message; trims the label.
  std::string checkLabel(std::string& label) const;
  std::string buildColumn(Column& target) const;
  std::string buildBent(Bent& target) const;
  bool isColumnChanged() const;
  bool isBentChanged() const;
  // After the dialog's own exchange passed: the active page's exchange, then the column and the
  // bent, queued when they changed (their problems in a warning box). False stops the action.
  bool commitBent();

  bool hasColumnTypes() const;
  // Each after a passed commit.
  void newBent(int columns);
  void copyBent();
  void deleteBent();
  void detachBent();
  std::vector<Span*> spansInOrder() const;
  // The place picker's answer: its line (a place) and the positions in spansInOrder of the spans
  // before and after it (-1 none).
  void attachBent(int pickedPlace, int spanBefore, int spanAfter);
  void newColumn();
  void copyColumn();
  void deleteColumn();

  // The first free interior place; -1 with fewer than three places or none free.
  int findFreePlace() const;
  // The last place between those spans takes the bent; without one the bent stands alone.
  void placeBent(int bentIndex, int spanBack, int spanAhead);
  void removeBentFromPlace(int bentIndex);
  int placeOfBent(int bentIndex) const;

  // Apply and OK: the main queue in order, handed over as one step of the history (a lone
  // command as itself).
  void executeCommands();
  std::vector<std::string> queuedDescriptions() const;
  std::vector<std::string> waitingDescriptions() const;

  int currentBentRow = -1;
  int currentColumn = -1;
  bool newBentFlag = false;
  // Clear while the editor fills the Columns page, so its notifications are not taken as edits.
  bool ready = false;
  std::string labelText;
  // The bent last shown, as the pages received it.
  ShownSubstructure bentBuffer;
  ColumnBuffer columnBuffer;

 private:
  Bent* currentBent() const;
  Column* shownColumn() const;
  void appendBent(std::unique_ptr<Bent> bent);
  void addWorkingColumn(std::unique_ptr<Column> made, int bentIndex, bool waiting);
  std::vector<std::string> bentNames() const;

  BridgeModel& model_;
  CommandSink& sink_;
  DlsBent sheet_;
  int userUnitSystem_;
  std::vector<std::unique_ptr<Bent>> bents_;
  // The model's bent behind each working one, null for a bent made in this dialog.
  std::vector<const Bent*> bentOriginals_;
  std::vector<std::unique_ptr<Column>> columns_;
  // The model's column each working copy stands for (none for a column made in the dialog).
  std::vector<std::pair<const Column*, const Column*>> originals_;
  // A refusal of deleting the columns, naming a load that stands on them alone, and the bent where
  // the columns go with its delete; empty when none.
  std::string loadOnlyOnColumns(const std::vector<Column*>& doomed, const Bent* withBent = nullptr) const;
  // The model's column behind a working one; null for a column made in this dialog.
  const Column* originalOf(const Column* working) const;
  // What else names the column, or the bent at the working index and its columns, in the
  // refusal's words; empty when the delete may go.
  std::string columnDeleteRefusal(const Column& column) const;
  std::string deleteRefusal(const Bent& bent, int index) const;
  std::vector<Place> places_;
  int standAloneBent_ = -1;
  std::vector<int> rowMap_;
  // The shown column as it was before the user typed: the old state of its command.
  std::unique_ptr<Column> shownColumnCopy_;
  std::vector<std::unique_ptr<BridgeCmd>> queue_;
  std::vector<std::unique_ptr<BridgeCmd>> waiting_;
};
