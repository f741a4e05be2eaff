#pragma once

#include <string>
#include <vector>

#include "sheets/DlpMemberLayout.h"

class BaseShape;
class BridgeModelInput;

// A rectangle of the page in pixels (right and bottom lie outside it).
struct PagePixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const PagePixelBox&) const = default;
};

// What the section page's preview draws: the interior of frame 1077 (filled with the button
// face), the plot area inside it and the chosen shape's outline loops (none when no shape is
// chosen or its outline cannot be read).
struct ShapePreview {
  PagePixelBox interior;
  PagePixelBox plot;
  std::vector<std::vector<double>> x, y;
};

// The cross sections along a member. Between two change points the shape passes from one to the
// next, so they must interpolate; the two halves of a step may be any shapes. Add offers a step or
// an unstepped change in its menu.
class DlpMemberShape : public DlpMemberLayout<BaseShape> {
 public:
  enum : int {
    IDC_SHAPE = 1052,
    IDC_PREVIEW = 1077,
    IDC_AREA = 1160,
    IDC_IXX = 1161,
    IDC_IYY = 1162,
    IDC_TORSION = 1163,
    IDC_CG_LEFT = 1164,
    IDC_CG_RIGHT = 1165,
    IDC_CG_TOP = 1166,
    IDC_CG_BOTTOM = 1167,
    ID_STEPPED = 32937,
    ID_NOT_STEPPED = 32938,
  };

  explicit DlpMemberShape(const BridgeModelInput* model);
  ~DlpMemberShape() override;

  void fillShapeChoices();
  void selectEntryShape();
  void showShapeProperties();
  // The preview is drawn when the page is painted; this asks for a paint.
  void drawShapePreview();
  ShapePreview preview() const;
  std::vector<const BaseShape*> getShapes(std::string& error) const;
  std::vector<double> getSectionDistances(std::string& error) const { return getLayoutDistances(error); }
  // The step menu's commands.
  void OnCommand(int commandId);

  bool OnSetActive() override;

 protected:
  int choiceId() const override { return IDC_SHAPE; }
  void fillChoices() override { fillShapeChoices(); }
  void selectEntryChoice() override { selectEntryShape(); }
  void showProperties() override {
    showShapeProperties();
    drawShapePreview();
  }
  const BaseShape* choiceObject(int choice) const override;
  std::string emptyLine() const override { return "No shape layout yet"; }
  std::string sideLabel(int side) const override;
  std::string unsteppedLabel() const override { return "Section change not stepped"; }
  std::string negativeMessage() const override { return "Section change distance is negative"; }
  std::string duplicateMessage() const override { return "Two section changes occupy the same distance"; }
  std::string continuityMessage() const override {
    return "Shapes must be interpolatable between change distances";
  }
  bool continuous(const BaseShape* a, const BaseShape* b) const override;
  void onAdd() override;

 private:
  const BridgeModelInput* model_;
};

// Centres the data on an axis the equal scale widened past the data's maximum: the spare width is
// split equally on both sides. False when the axis did not end beyond the data.
bool centreAxisOnData(double dataMin, double dataMax, double& axisMin, double& axisMax);
