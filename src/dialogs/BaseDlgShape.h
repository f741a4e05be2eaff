#pragma once

#include <array>
#include <string>
#include <vector>

#include "dialogs/ShapeEditor.h"
#include "sections/SectionProperties.h"
#include "sheets/SectionPageOwner.h"
#include "ui/BaseDlg.h"

class PreviewFrame;
class QPainter;
struct PreviewLayout;

// The base of every cross-section dialog, the shapes list included: the eight section properties
// of the shape as the fields describe it, gross or cracked in the user's units, the captions with
// the shape's name, the cracked-section factors and the outline drawn to scale. It knows no shape
// kind: the five questions (checkShape, getShapeName, computeProperties, getOutline,
// hasCrackedFactors) are answered by the dialog's editor when it was given one, else by the
// derived dialog. While the shape does not check, the fields are empty and disabled and the
// preview shows the problem instead of the outline.
class BaseDlgShape : public BaseDlg, public SectionPageOwner {
 public:
  static constexpr int kNameId = 1101;
  static constexpr int kAreaId = 1114;
  static constexpr int kCgBottomId = 1121;
  static constexpr int kPropertiesId = 1124;
  static constexpr int kPreviewId = 1077;
  static constexpr int kCrackedMarkerId = 1482;
  static constexpr int kCrackedSectionId = 1388;
  static constexpr int kShowCrackedId = 1445;

  using PropertyField = ShapePropertyField;
  static const std::array<PropertyField, 8>& propertyFields() { return shapePropertyFields(); }

  // Appends the group "Properties" (1124) with the eight fields in two columns, width x 68 dialog
  // units from (x, y); the fields are read-only lists unless they are the dialog's input.
  static void addPropertyControls(DialogTemplate& dialog, int x, int y, bool editable, int width = 326);

  // editor may be null when the derived dialog answers the questions itself; it must outlive the
  // dialog.
  BaseDlgShape(DialogTemplate dialogTemplate, ShapeEditor* editor, QWidget* parent = nullptr);
  ~BaseDlgShape() override;

  // The switch between gross and cracked properties, one for the whole program run: a user who
  // switched in one shape dialog sees the same in the next. Not kept in any file.
  static bool isCrackedShown();
  static void setCrackedShown(bool shown);
  // Back to gross, as the program starts (for tests).
  static void resetCrackedShown();

  bool OnInitDialog() override;
  // After every edit of a value field: the fields' enabling, the properties and the preview.
  void refresh() override;
  void updatePropertyCaptions() override;

  virtual void enablePropertyFields();
  virtual void showProperties();
  virtual void drawPreview();

  virtual std::string checkShape();
  virtual std::string getShapeName();
  virtual SectionProperties computeProperties(bool cracked);
  virtual void getOutline(std::vector<std::vector<double>>& x, std::vector<std::vector<double>>& y);
  virtual bool hasCrackedFactors();

  // The factors as loaded and as edited: the editor's when there is one.
  ShapeFactors& loadedFactors();
  ShapeFactors& crackedFactors();

  // The preview's message: empty while the outline is drawn.
  const std::string& previewMessage() const;

 protected:
  // The exchange's failure for a check that did not answer "OK".
  static void failUnlessOk(DataExchange& exchange, const std::string& answer) {
    if (answer != "OK") failValidation(exchange, answer);
  }
  // Copies the fields' current texts into the editor before a question is asked.
  virtual void readLiveFields() {}
  void OnCrackedSection();
  void OnShowCracked();

 private:
  void paintOutline(QPainter& painter, const PreviewLayout& layout, int charWidth, int lineHeight);

  ShapeEditor* editor_;
  ShapeFactors ownLoaded_{1.0, 1.0, 1.0, 1.0};
  ShapeFactors ownCracked_{1.0, 1.0, 1.0, 1.0};
  PreviewFrame* preview_ = nullptr;
};
