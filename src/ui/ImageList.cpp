/*
 * Cuts a picture resource into equal cells from left to right and clears the masked pixels once
 * while loading, so drawing needs no mask. The old cells go first, so a failed load leaves the
 * list empty.
 */
#include "ui/ImageList.h"

#include "ui/BitmapResources.h"
#include "ui/DeviceContext.h"

bool ImageList::load(int resourceId, int cellWidth, const QColor& mask) {
  cells_.clear();
  if (cellWidth <= 0) return false;
  QImage strip = BitmapResources::load(resourceId);
  if (strip.isNull()) return false;
  // The loop below reads and writes rows as 32-bit QRgb values with alpha, which needs this
  // format.
  strip = strip.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = mask.rgb();
  for (int y = 0; y < strip.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
    for (int x = 0; x < strip.width(); ++x)
      if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF)) line[x] = qRgba(0, 0, 0, 0);
  }
  // A remainder narrower than a cell is dropped: a strip 50 wide gives three cells of 16.
  for (int x = 0; x + cellWidth <= strip.width(); x += cellWidth)
    cells_.push_back(strip.copy(x, 0, cellWidth, strip.height()));
  return !cells_.empty();
}

QImage ImageList::cell(int index) const {
  if (index < 0 || index >= count()) return QImage();
  return cells_[static_cast<std::size_t>(index)];
}

bool ImageList::draw(int index, DeviceContext& dc, int x, int y) const {
  if (index < 0 || index >= count()) return false;
  dc.drawImage(x, y, cells_[static_cast<std::size_t>(index)]);
  return true;
}
