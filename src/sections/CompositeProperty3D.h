#pragma once

#include <vector>

#include "sections/SectionProperties.h"

// Adds and subtracts the pieces of a composed section. Piece positions are the pieces' centroids,
// measured from the bottom-left corner of the section's bounding box.
class CompositeProperty3D {
 public:
  virtual ~CompositeProperty3D() = default;

  void clear();
  void add(const SectionProperties& piece, double x, double y);
  void subtract(const SectionProperties& piece, double x, double y);
  // Area, moments about the combined centroid and the signed torsion sum; the centroid's x is in
  // both horizontal distances and its y in both vertical ones. An empty or cancelling set of
  // pieces has its centroid at (0, 0).
  SectionProperties compute() const;

 private:
  std::vector<SectionProperties> pieceProperties_;
  std::vector<double> pieceX_;
  std::vector<double> pieceY_;
  std::vector<bool> pieceIsSolid_;
};
