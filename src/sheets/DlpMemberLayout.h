#pragma once

#include <string>
#include <vector>

#include "ui/BaseDlp.h"

// How a member varies along its length: an ordered list of entries from the member's begin to its
// end, each naming a material or a shape, a distance text and a side code. A change is a step (two
// entries at one distance, side -1 toward the begin and +1 toward the end) or, for sections, an
// unstepped point (side 0). The first and last entries are the member's ends, with end words
// instead of distances. The material and section pages share this core and differ only in their
// choice list, texts and continuity test.
template <class Object>
class DlpMemberLayout : public BaseDlp {
 public:
  enum : int {
    IDC_LAYOUT_LIST = 1050,
    IDC_DISTANCE = 1132,
    IDC_SIDE_LABEL = 1158,
    IDC_ADD = 1159,
    IDC_DELETE = 1074,
    IDC_PROPERTIES = 1124,
  };

  explicit DlpMemberLayout(DialogTemplate pageTemplate);
  ~DlpMemberLayout() override;

  void fillLayoutList();
  void showSelectedEntry();
  void updateControls();
  void disableControls();
  // Moves the edited step or point to just before the first change point whose distance is
  // greater, after any with an equal distance.
  void reorderStep(int edited);
  // After a step is inserted behind the selection (Add on the material page, the stepped command
  // on the section page); an unstepped point (sections only).
  void insertStep();
  void insertPoint();

  void DoDataExchange(PageExchange& exchange) override;

  std::vector<const Object*> layoutObjects;
  std::vector<std::string> layoutDistanceTexts;
  std::vector<int> layoutSides;
  std::string distanceText;
  int selectedEntry = 0;
  int selectedChoice = 0;
  // 0 for a span, 2 for a column measured from its top, 3 from its bottom.
  int orientation = 0;

 protected:
  // One value per entry, -1.0 for the two ends; the checks of distances, duplicates and
  // continuity.
  std::vector<double> getLayoutDistances(std::string& error) const;
  // The list, the entry on show, the controls, the choice and the properties, after any change.
  void refreshSelection();

  virtual int choiceId() const = 0;
  virtual void fillChoices() = 0;
  virtual void selectEntryChoice() = 0;
  virtual void showProperties() = 0;
  // The object of a choice index; null when it indexes none.
  virtual const Object* choiceObject(int choice) const = 0;
  virtual std::string emptyLine() const = 0;
  // The side label for side -1 or +1 under the orientation; for an unstepped inner entry.
  virtual std::string sideLabel(int side) const = 0;
  virtual std::string unsteppedLabel() const = 0;
  virtual std::string negativeMessage() const = 0;
  virtual std::string duplicateMessage() const = 0;
  virtual std::string continuityMessage() const = 0;
  // Whether the member may pass from a to b between two change points.
  virtual bool continuous(const Object* a, const Object* b) const = 0;
  virtual void onAdd() = 0;

  // Subclasses bind their choice list once they are complete.
  void bindChoice();
  bool isInner(int index) const { return index > 0 && index < count() - 1; }
  int count() const { return static_cast<int>(layoutDistanceTexts.size()); }
  bool selectionIndexesEntry() const;
  // Both halves of a step carry the same distance text.
  void writeDistance(int index, const std::string& text);
  std::string objectName(const Object* object) const;

 private:
  void onListSelection();
  void onDistanceTyped();
  void onUnitPicked();
  void onChoice();
  void onDelete();
  // The position a step goes behind: the selection moved past a whole step or before the end.
  int insertionPoint() const;
};

class BaseMaterial;
class BaseShape;
extern template class DlpMemberLayout<BaseMaterial>;
extern template class DlpMemberLayout<BaseShape>;

// The list word of a side code under an orientation: "\tBegin"/"\tEnd" for a span,
// "\tAbove"/"\tBelow" (measured from the top) or "\tBelow"/"\tAbove" (from the bottom) for a
// column; "\t" for side 0.
std::string layoutSideWord(int orientation, int side);
// "BEGIN"/"END", or "ABOVE"/"BELOW" by the orientation: the side's word in the labels.
std::string layoutSideLabelWord(int orientation, int side);
