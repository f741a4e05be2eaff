// The column type sheet in a window: the section preview drawn offscreen, and pictures of the two
// layout pages (each with a step) and of the offsets page.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "model/BridgeModelInput.h"
#include "sections/ConcreteMaterial.h"
#include "sections/GirderShape.h"
#include "sections/SolidShapes.h"
#include "sheets/DlsColumnType.h"
#include "sheets/ShapePreviewView.h"
#include "support/ModelEnvironment.h"
#include "ui/BaseDlg.h"
#include "ui/ClippedTexts.h"
#include "ui/DeviceContext.h"
#include "ui/DialogTestSupport.h"
#include "ui/PageView.h"
#include "ui/cvGrafView.h"

namespace column_type_view_test {

// Puts section shapes and materials into a BridgeModelInput, passes them to pages of the column
// type sheet and checks what gets drawn. The preview test paints the outline of one page into an
// image and compares the bounding box of the green pixels with the plot rectangle and with the
// outline's own extents. The picture test goes through ColumnModel, which owns the shapes and
// materials, and ColumnTypeDialog, which fills the pages in its constructor and embeds the sheet
// in OnInitDialog. The pages hold raw pointers into the model, so the model has to outlive them.
class ColumnTypeViewTest : public ModelTest {};

TEST_F(ColumnTypeViewTest, TheDefaultBoxGirderIsDrawnInsideThePlotAreaAtItsProportionsAndCentred) {
  BridgeModelInput input;
  auto girder = std::make_unique<BoxGirderShape>();
  girder->setName("Box");
  girder->compute();
  input.insertSectionShape(std::move(girder), 0);
  DlpMemberShape page(&input);
  // The three layout lists run in parallel: entry i of the objects, texts and sides describes one
  // row. The same girder stands at both ends, so there is no step.
  page.layoutObjects = {input.getSectionShape(0), input.getSectionShape(0)};
  page.layoutDistanceTexts = {"Begin", "End"};
  page.layoutSides = {0, 0};
  // The rectangle is set by hand before the page is activated and asked for its preview. The image
  // below is larger than it, so the scan can also find pixels drawn outside the plot.
  page.setPixelRect(DlpMemberShape::IDC_PREVIEW, 10, 10, 300, 200);
  page.activate();
  const ShapePreview preview = page.preview();
  // Fatal, because the extents and the scale further down mean nothing without a point.
  ASSERT_FALSE(preview.x.empty());

  QImage image(330, 230, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The inner block ends the painter before the image is read.
    QPainter painter(&image);
    DeviceContext dc(&painter);
    drawShapePreview(dc, preview);
  }
  // Pixels are matched exactly, so one blended with the white background does not count as
  // outline.
  const QRgb green = plotColor(3).rgb();
  // The box starts inside out, so the first green pixel sets all four edges; with no green pixel,
  // right stays -1 and the assertion after the scan stops the test.
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == green) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, 0) << "no outline drawn";
  // Every outline pixel lies in the plot area.
  EXPECT_GE(left, preview.plot.left);
  EXPECT_LE(right, preview.plot.right);
  EXPECT_GE(top, preview.plot.top);
  EXPECT_LE(bottom, preview.plot.bottom);

  // The extents are taken over all polylines of the preview, in the outline's own units.
  double xLow = 1e300, xHigh = -1e300, yLow = 1e300, yHigh = -1e300;
  for (std::size_t i = 0; i < preview.x.size(); ++i) {
    for (double x : preview.x[i]) xLow = std::min(xLow, x), xHigh = std::max(xHigh, x);
    for (double y : preview.y[i]) yLow = std::min(yLow, y), yHigh = std::max(yHigh, y);
  }
  // The wide box fills the plot's width; its depth follows at the same scale.
  const double scale = (right - left) / (xHigh - xLow);
  // One scale must serve both directions. An outline 40 wide and 6 deep that spans 280 pixels has
  // 7 pixels per unit and should be 42 pixels deep, give or take 2 for rounding at the edges.
  EXPECT_NEAR(bottom - top, (yHigh - yLow) * scale, 2.0);
  // This holds for a shape that is wider in proportion than the plot; for a narrow, deep one the
  // height would be the limit.
  EXPECT_NEAR(right - left, preview.plot.width(), 2.0);
  // Centred in both directions.
  EXPECT_NEAR((left + right) / 2.0, (preview.plot.left + preview.plot.right) / 2.0, 2.0);
  EXPECT_NEAR((top + bottom) / 2.0, (preview.plot.top + preview.plot.bottom) / 2.0, 2.0);
}

// The tab placeholder ends at 207 and the buttons begin at 214, so they do not overlap in the
// pictures.
DialogTemplate ownerTemplate() {
  DialogTemplate dialog;
  dialog.id = 228;
  dialog.caption = "Column Types";
  dialog.width = 314;
  dialog.height = 236;
  dialog.controls = {
      controlAt(1131, ControlKind::tabPlaceholder, "Tab1", 7, 7, 300, 200),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 196, 214, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 256, 214, 50, 14),
  };
  return dialog;
}

// A column type with a step of section and of material, and two offsets.
struct ColumnModel {
  // The order of insertion matters: ColumnTypeDialog fetches the upper and lower material, and the
  // column and the pile, by the indexes 0 and 1.
  ColumnModel() {
    for (const char* name : {"Column Concrete", "Footing Concrete"}) {
      auto material = std::make_unique<ConcreteMaterial>();
      material->setName(name);
      input.insertMaterial(std::move(material), input.getNumMaterials());
    }
    auto rectangle = std::make_unique<RectangleShape>();
    rectangle->setName("Column 4x6");
    rectangle->setWidth(4.0);
    rectangle->setDepth(6.0);
    rectangle->compute();
    input.insertSectionShape(std::move(rectangle), 0);
    auto circle = std::make_unique<CircleShape>();
    circle->setName("Pile 5 ft");
    circle->setDiameter(5.0);
    circle->compute();
    input.insertSectionShape(std::move(circle), 1);
  }
  BridgeModelInput input;
};

class ColumnTypeDialog : public BaseDlg {
 public:
  explicit ColumnTypeDialog(const BridgeModelInput& input)
      : BaseDlg(ownerTemplate()), sheet(&input), view(sheet) {
    const BaseShape* column = input.getSectionShape(0);
    const BaseShape* pile = input.getSectionShape(1);
    // Four entries describe one step: the 20 ft position is listed twice, with side -1 still
    // holding the column and side 1 already holding the pile.
    sheet.shapePage.layoutObjects = {column, column, pile, pile};
    sheet.shapePage.layoutDistanceTexts = {"Top", "20.00 ft", "20.00 ft", "Bottom"};
    sheet.shapePage.layoutSides = {0, -1, 1, 0};
    sheet.shapePage.orientation = 2;
    // Entry 1 is the -1 side of the step, which the test expects to be labelled ABOVE. The
    // material page selects entry 2, so its picture shows the other side.
    sheet.shapePage.selectedEntry = 1;
    const BaseMaterial* upper = input.getMaterial(0);
    const BaseMaterial* lower = input.getMaterial(1);
    sheet.materialPage.layoutObjects = {upper, upper, lower, lower};
    sheet.materialPage.layoutDistanceTexts = {"Top", "20.00 ft", "20.00 ft", "Bottom"};
    sheet.materialPage.layoutSides = {0, -1, 1, 0};
    sheet.materialPage.orientation = 2;
    sheet.materialPage.selectedEntry = 2;
    sheet.offsetPage.distanceTexts = {"0.00 ft", "20.00 ft"};
    sheet.offsetPage.yOffsetTexts = {"0.00 in", "6.00 in"};
    sheet.offsetPage.zOffsetTexts = {"0.00 in", "-3.00 in"};
    attachShapePreview(view.pageView(0), sheet.shapePage);
  }
  // The base class has to succeed before the view is embedded, and the three pages that get
  // pictures are refreshed after that.
  bool OnInitDialog() override {
    if (!BaseDlg::OnInitDialog()) return false;
    view.embed(*this);
    sheet.shapePage.updateControls();
    sheet.materialPage.updateControls();
    sheet.offsetPage.updateControls();
    return true;
  }
  // Must stay declared before the view, which is constructed from it and has to be destroyed
  // first.
  DlsColumnType sheet;
  SheetView view;
};

TEST_F(ColumnTypeViewTest, Screenshots) {
  const std::filesystem::path folder = dialog_test::screenshotFolder();
  ColumnModel model;
  ColumnTypeDialog dialog(model.input);
  dialog.OnInitDialog();
  // The sheet has five tabs, though pictures are taken of the first three.
  EXPECT_EQ(dialog.view.tabs()->count(), 5);
  EXPECT_EQ(dialog.view.pageView(0).controlText(DlpMemberShape::IDC_SIDE_LABEL), "Section is ABOVE");
  for (const auto& [index, name] :
       {std::pair{0, "column-type-sections.png"}, std::pair{1, "column-type-materials.png"},
        std::pair{2, "column-type-offsets.png"}}) {
    // Changing the page can be refused, and a picture would then show the wrong page under this
    // name.
    ASSERT_TRUE(dialog.sheet.setActivePage(index));
    const QPixmap picture = dialog.grab();
    // Measured once the picture has laid the window out: every text in it is whole.
    EXPECT_EQ(describeClippedTexts(findClippedTexts(dialog)), "");
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QString::fromStdString((folder / name).string())));
  }
}

}  // namespace column_type_view_test
