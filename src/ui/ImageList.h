#pragma once

#include <QColor>
#include <QImage>
#include <vector>

class DeviceContext;

// A row of equally wide pictures cut from one strip; pixels of the mask colour are transparent.
class ImageList {
 public:
  // Cuts the strip of the picture resource into cells of cellWidth; false (and an empty list)
  // when the resource does not exist or the width is not positive.
  bool load(int resourceId, int cellWidth, const QColor& mask);
  void clear() { cells_.clear(); }
  int count() const { return static_cast<int>(cells_.size()); }
  bool isEmpty() const { return cells_.empty(); }
  QImage cell(int index) const;
  // Draws picture index with its top-left corner at (x, y); an index outside the list draws nothing.
  bool draw(int index, DeviceContext& dc, int x, int y) const;

 private:
  std::vector<QImage> cells_;
};
