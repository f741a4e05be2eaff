#include "graphics/LineWeight.h"

// The widths skip 6 on purpose: "very heavy line" has always been 7 pixels.
const LineWeight LineWeight::thin(1, "thin line");
const LineWeight LineWeight::thinMedium(2, "thin-medium line");
const LineWeight LineWeight::medium(3, "medium line");
const LineWeight LineWeight::mediumHeavy(4, "medium-line");
const LineWeight LineWeight::heavy(5, "heavy");
const LineWeight LineWeight::veryHeavy(7, "very heavy line");
const LineWeight LineWeight::useLayer(1, "use layer type");
