#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/BaseDlgShape.h"
#include "dialogs/SolidShapeEditors.h"

// The editors of the simple solid sections on their templates 210 to 214: the name, the kind's
// dimensions (value fields in "minor_length") and, for the circle and the oblong, the outline's
// point count. Every keystroke in a value field refreshes the properties and the preview; OK
// runs the kind's exchange checks. The shapes list opens them through setNameList, showShape,
// DoModal, isModified and storeShape.
class DlgShapeSolid : public BaseDlgShape {
 public:
  static constexpr int kPointsId = 1104;

  ~DlgShapeSolid() override;

  void setNameList(std::vector<std::string> names, int ownIndex) {
    editor_->setNameList(std::move(names), ownIndex);
  }
  void showShape(const BaseShape& shape) { editor_->showShape(shape); }
  void storeShape(BaseShape& shape) const { editor_->storeShape(shape); }
  bool isModified() const { return editor_->isModified(); }
  SolidShapeEditor& editor() { return *editor_; }

  void DoDataExchange(DataExchange& exchange) override;

 protected:
  // The labels of the dimension fields in the kind's order; pointsLabel empty for none.
  static DialogTemplate solidTemplate(int id, const std::string& caption,
                                      const std::vector<std::pair<int, std::string>>& dimensions,
                                      const std::string& pointsLabel);
  DlgShapeSolid(DialogTemplate dialogTemplate, std::unique_ptr<SolidShapeEditor> editor, QWidget* parent);
  void readLiveFields() override;

 private:
  std::unique_ptr<SolidShapeEditor> editor_;
};

class DlgShapeRectangle : public DlgShapeSolid {
 public:
  static constexpr int kTemplateId = 210;
  explicit DlgShapeRectangle(QWidget* parent = nullptr);
  static DialogTemplate dialogTemplate();
};

class DlgShapeCircle : public DlgShapeSolid {
 public:
  static constexpr int kTemplateId = 211;
  explicit DlgShapeCircle(QWidget* parent = nullptr);
  static DialogTemplate dialogTemplate();
};

class DlgShapeOblong : public DlgShapeSolid {
 public:
  static constexpr int kTemplateId = 212;
  explicit DlgShapeOblong(QWidget* parent = nullptr);
  static DialogTemplate dialogTemplate();
};

class DlgShapeOctagon : public DlgShapeSolid {
 public:
  static constexpr int kTemplateId = 213;
  explicit DlgShapeOctagon(QWidget* parent = nullptr);
  static DialogTemplate dialogTemplate();
};

class DlgShapeHexagon : public DlgShapeSolid {
 public:
  static constexpr int kTemplateId = 214;
  explicit DlgShapeHexagon(QWidget* parent = nullptr);
  static DialogTemplate dialogTemplate();
};
