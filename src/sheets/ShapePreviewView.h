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

// The smallest and largest value of all loops (0 and 0 without any).
void outlineRange(const std::vector<std::vector<double>>& series, double& low, double& high);

// The page's window draws the preview whenever it is painted.
void attachShapePreview(PageView& view, const DlpMemberShape& page);
