#include "ui/BitmapResources.h"

#include <QPainter>
#include <QPainterPath>
#include <map>

namespace {

constexpr int kCell = 36;
constexpr int kHeight = 16;

// Each sketch is a beam between its supports with the cable drawn through it: the cable's
// height is given at a few stations of the cell as a fraction of the beam depth (0 top,
// 1 bottom) and joined by smooth quadratic pieces.
struct PathSketch {
  double y[5];  // at 0, 1/4, 1/2, 3/4 and the whole of the span
};

const PathSketch kSketches[6] = {
    {{0.5, 0.8, 0.95, 0.8, 0.5}},    // one drape between the ends
    {{0.5, 0.9, 0.8, 0.45, 0.1}},    // down from the end, up over the far support
    {{0.1, 0.45, 0.8, 0.9, 0.5}},    // the mirror image
    {{0.1, 0.85, 0.1, 0.85, 0.1}},   // two drapes, high over the middle support
    {{0.1, 0.9, 0.95, 0.9, 0.1}},    // high over both supports
    {{0.5, 0.95, 0.95, 0.95, 0.5}},  // flat bottom between two curves
};

QImage cablePathStrip(const QColor& background, const QColor& beam, const QColor& cable) {
  QImage image(kCell * 6, kHeight, QImage::Format_RGB32);
  image.fill(background);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int k = 0; k < 6; ++k) {
    const int left = k * kCell + 3;
    const int right = (k + 1) * kCell - 4;
    const int top = 2;
    const int bottom = kHeight - 3;
    painter.setPen(QPen(beam, 1));
    painter.drawLine(left, top, right, top);
    painter.drawLine(left, bottom, right, bottom);
    painter.drawLine(left, top, left, bottom);
    painter.drawLine(right, top, right, bottom);
    // A support triangle under each end.
    painter.drawPoint(left, bottom + 1);
    painter.drawPoint(right, bottom + 1);

    QPainterPath path;
    auto at = [&](int i) {
      const double x = left + (right - left) * i / 4.0;
      const double y = top + (bottom - top) * kSketches[k].y[i];
      return QPointF(x, y);
    };
    path.moveTo(at(0));
    for (int i = 1; i < 5; ++i) {
      const QPointF a = at(i - 1);
      const QPointF b = at(i);
      path.quadTo(QPointF((a.x() + b.x()) / 2, b.y()), b);
    }
    painter.setPen(QPen(cable, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
  }
  return image;
}

QImage panCursor() {
  // An open hand: four fingers and a thumb over a palm.
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(Qt::black, 1.5));
  painter.setBrush(Qt::white);
  for (int f = 0; f < 4; ++f)
    painter.drawRoundedRect(QRectF(8 + f * 4, 4 + (f == 0 || f == 3 ? 3 : 0), 4, 12), 2, 2);
  painter.drawRoundedRect(QRectF(4, 14, 6, 4), 2, 2);
  painter.drawRoundedRect(QRectF(8, 12, 16, 14), 4, 4);
  return image;
}

QImage elementCursor() {
  // The arrow with a small square at its tail: something can be picked here.
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QPoint arrow[] = {{0, 0}, {0, 16}, {4, 12}, {7, 19}, {9, 18}, {6, 11}, {11, 11}};
  painter.setPen(Qt::black);
  painter.setBrush(Qt::white);
  painter.drawPolygon(arrow, 7);
  painter.setBrush(Qt::black);
  painter.drawRect(14, 14, 6, 6);
  return image;
}

std::map<int, std::function<QImage()>>& registry() {
  static std::map<int, std::function<QImage()>> makers = {
      {BitmapResources::CablePathTypes,
       [] { return cablePathStrip(QColor(255, 255, 255), QColor(128, 128, 128), QColor(0, 0, 0)); }},
      {BitmapResources::CablePathTypesSelected,
       [] { return cablePathStrip(QColor(0, 0, 128), QColor(160, 160, 200), QColor(255, 255, 255)); }},
      {BitmapResources::CablePathTypesDisabled,
       [] { return cablePathStrip(QColor(192, 192, 192), QColor(160, 160, 160), QColor(128, 128, 128)); }},
      {BitmapResources::PanCursor, panCursor},
      {BitmapResources::ElementCursor, elementCursor},
  };
  return makers;
}

}  // namespace

QImage BitmapResources::load(int id) {
  auto& makers = registry();
  auto it = makers.find(id);
  if (it == makers.end() || !it->second) return QImage();
  return it->second();
}

void BitmapResources::add(int id, std::function<QImage()> maker) {
  registry()[id] = std::move(maker);
}

void BitmapResources::remove(int id) {
  registry().erase(id);
}
