#pragma once

// What a print writes, as the paper receives it: every text with its height on the paper in
// points. A paint device of an A4 sheet whose engine records each text item drawn with the font
// and the painter's transform in force, so a text laid out in a window's pixels and scaled down
// to the paper is measured as it prints.

#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QString>
#include <QTextItem>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace printed_type {

struct PrintedText {
  std::string text;
  double points = 0.0;
};

class SpyEngine : public QPaintEngine {
 public:
  explicit SpyEngine(int dpi) : QPaintEngine(QPaintEngine::AllFeatures), dpi_(dpi) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & QPaintEngine::DirtyTransform) transform_ = state.transform();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  // Lines and shapes are not measured; the base class would turn them into each other for ever.
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
  void drawPath(const QPainterPath&) override {}
  void drawLines(const QLineF*, int) override {}
  void drawLines(const QLine*, int) override {}
  void drawRects(const QRectF*, int) override {}
  void drawRects(const QRect*, int) override {}
  void drawEllipse(const QRectF&) override {}
  void drawPoints(const QPointF*, int) override {}
  void drawTextItem(const QPointF&, const QTextItem& item) override {
    const QFont font = item.font();
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpi_ / 72.0;
    // The size of a unit square under the transform (rotation and scale), as a length.
    const double scale = std::sqrt(std::fabs(transform_.determinant()));
    texts.push_back({item.text().toStdString(), pixels * scale * 72.0 / dpi_});
  }
  Type type() const override { return QPaintEngine::User; }

  std::vector<PrintedText> texts;

 private:
  int dpi_;
  QTransform transform_;
};

// An A4 sheet at dpi dots per inch.
class SpyDevice : public QPaintDevice {
 public:
  explicit SpyDevice(int dpi) : engine_(dpi), dpi_(dpi) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  const std::vector<PrintedText>& texts() const { return engine_.texts; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return static_cast<int>(8.27 * dpi_);
      case PdmHeight:
        return static_cast<int>(11.69 * dpi_);
      case PdmWidthMM:
        return 210;
      case PdmHeightMM:
        return 297;
      case PdmNumColors:
        return 0x7fffffff;
      case PdmDepth:
        return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return dpi_;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  mutable SpyEngine engine_;
  int dpi_;
};

// The texts a view's printInto(painter, area, dpi) writes on an A4 sheet within half-inch margins.
template <typename Print>
std::vector<PrintedText> printedTexts(Print print, int dpi = 300) {
  SpyDevice sheet(dpi);
  {
    QPainter painter(&sheet);
    const QRect area(dpi / 2, dpi / 2, sheet.width() - dpi, sheet.height() - dpi);
    print(painter, area, dpi);
  }
  std::vector<PrintedText> texts;
  for (const PrintedText& text : sheet.texts())
    if (text.text.find_first_not_of(" \t") != std::string::npos) texts.push_back(text);
  return texts;
}

inline PrintedText smallest(const std::vector<PrintedText>& texts) {
  PrintedText least{"", 1e300};
  for (const PrintedText& text : texts)
    if (text.points < least.points) least = text;
  return least;
}

}  // namespace printed_type
