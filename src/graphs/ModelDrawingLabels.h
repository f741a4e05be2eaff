#pragma once

#include <string>
#include <utility>
#include <vector>

#include "geometry/Point2D.h"

// The placing of the model drawing's member names (spans, supports, bents, columns) clear of every
// line the drawing draws and of one another.
//
// The names are drawn in the model's coordinates at a fixed size in pixels, so how much of the
// model a name covers depends on the scale the view draws at, which the drawing does not know when
// it is built: the window fits the model to its size, and on paper the picture of the window is
// enlarged or reduced to the page while the type keeps its size. The names are placed for a
// reference scale, the smallest an ordinary window or page draws the model at (the model fitted
// into a picture of kReferenceWidth x kReferenceHeight pixels, a little less than the window
// printed on an A4 page), and that placement holds at every larger scale: each name's box has its
// reference point on its edge and shrinks towards that point as the scale grows, so a box (with its
// margin) that no line and no other box meets at the reference scale meets none at a larger one. A
// window smaller than that (tiled beside others) draws the model smaller and has the names placed
// anew for its own scale (placeLabelsAtScale), which hold at every larger scale in the same way.
//
// A name stands above the highest line over its whole width, or hangs below the lowest one, so no
// line can cross it; of the places on either side and with the three horizontal alignments, the
// one nearest to its object is taken, and a name that would cover one placed before it moves on
// past it, up or down.
namespace model_labels {

// Pictures a little smaller than the model view's window printed on an A4 sheet (at 96 pixels to
// the inch), which fits the model with the names around it into about 660 x 420 pixels.
constexpr double kReferenceWidth = 600.0;
constexpr double kReferenceHeight = 380.0;
// The free room kept around every name, in pixels.
constexpr double kMargin = 3.0;

// A box in the drawing's units: y grows upwards.
struct Box {
  double left = 0.0, bottom = 0.0, right = 0.0, top = 0.0;
  bool meets(const Box& other) const {
    return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
  }
  Box grown(double by) const { return Box{left - by, bottom - by, right + by, top + by}; }
};

struct Line {
  Point2D start, end;
};

// Which way a name goes from the point it is placed at.
enum class Side { above, below };

struct Label {
  // Where its object is: the name is kept as near to it as it can be.
  Point2D home;
  // Its size on the screen, in pixels.
  double width = 0.0, height = 0.0;
  // Taken when other places are as near: the side, and 0 (the name starts at the point),
  // 1 (centred on it) or 2 (ends at it).
  Side side = Side::above;
  int alignment = 1;
};

struct Placement {
  // The point the name is written at, with its alignments as the drawing's texts take them:
  // horizontal 0 left edge, 1 centre, 2 right edge; vertical 0 top, 2 bottom.
  Point2D at;
  int horizontal = 1;
  int vertical = 2;
  // Its box at the scale it was placed for, margin not included.
  Box box;
};

// The size in pixels of a one-line text in the drawing's sans-serif face at a point size, on a
// screen of 96 pixels to the inch; a little larger than the face measures, never smaller.
std::pair<double, double> textSize(const std::string& text, int pointSize);

// A text that stays where it is (a cable's or an element's name), which the names keep clear of.
struct FixedText {
  Point2D at;
  double width = 0.0, height = 0.0;  // pixels
  int horizontal = 1, vertical = 0;
};

// Its box at a scale in pixels per drawing unit.
Box boxAt(const FixedText& text, double scale);

// Places the labels, in their order, against the lines and the texts that stay. The scale, in
// pixels per drawing unit, is the reference scale for the extent of the lines, brought down until
// that extent with the placed names around it fits the reference picture; scaleUsed, when given,
// receives it.
std::vector<Placement> placeLabels(const std::vector<Line>& lines, const std::vector<Label>& labels,
                                   const std::vector<FixedText>& fixed, double* scaleUsed = nullptr);

// The same at a given scale.
std::vector<Placement> placeLabelsAtScale(const std::vector<Line>& lines, const std::vector<Label>& labels,
                                          const std::vector<FixedText>& fixed, double scale);

// Whether a line runs through the box (or touches it).
bool lineMeets(const Line& line, const Box& box);

}  // namespace model_labels
