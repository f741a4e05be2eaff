#include "graphics/GraphicStyle.h"

// Built from literals rather than the named statics, so a default style is sound even inside
// another static initialiser that runs before those statics exist.
GraphicStyle::GraphicStyle()
    : color_("black", 0.0f, 0.0f, 0.0f), lineWeight_(1, "thin line"), lineType_(0, "solid line") {}

GraphicStyle::GraphicStyle(const Color& color, const LineWeight& lineWeight, const LineType& lineType)
    : color_(color), lineWeight_(lineWeight), lineType_(lineType) {}
