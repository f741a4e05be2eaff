#pragma once

#include "dialogs/AlignmentForm.h"

class DeviceContext;
class QRect;

// Draws an alignment preview into the frame (the preview control's rectangle, device pixels): the
// frame's interior in the button-face colour, then the error text centred in the plot area or the
// series plotted without grid, frame or labels and centred on their data. northArrow: the plan's
// arrow in the top-right margin; equalScale: one scale for both axes.
void drawAlignmentPreview(DeviceContext& dc, const QRect& frame, const alignment_form::Preview& preview,
                          bool equalScale, bool northArrow);
