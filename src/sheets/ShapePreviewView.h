#pragma once

#include <vector>

class DeviceContext;
class DlpMemberShape;
class PageView;
struct ShapePreview;

// Draws the section page's preview: the interior filled with the button face, then the outline
// loops in dark green by the plot engine without a window, at equal scale and centred in the plot
// area, without axes or labels.
void drawShapePreview(DeviceContext& dc, const ShapePreview& preview);

// Outline loops plotted by the plot engine without a window into the plot rectangle (pixels): dark
// green, at equal scale and centred on both axes; with axes, the grey frame with its tick marks
// and tick values as well.
void plotOutlineLoops(DeviceContext& dc, int left, int top, int width, int height, int charWidth,
                      int lineHeight, const std::vector<std::vector<double>>& x,
                      const std::vector<std::vector<double>>& y, bool withAxes);

// The page's window draws the preview whenever it is painted.
void attachShapePreview(PageView& view, const DlpMemberShape& page);
