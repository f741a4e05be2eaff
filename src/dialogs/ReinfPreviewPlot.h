#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dialogs/ReinfPreview.h"

class QPainter;
struct PreviewLayout;

// Draws a reinforcement preview's curves into the plot area with the plot engine: no axes, no frame,
// the curves with their looks, then the labels in black, each cut to fit between its neighbours
// (fit answers the text cut with "..." to a width in pixels). With toScale both axes share one
// scale, and the drawing is centred on its data.
void plotReinfPreview(QPainter& painter, const PreviewLayout& layout, int charWidth, int lineHeight,
                      const PreviewCurves& curves, const std::vector<PreviewCurveLook>& looks, bool toScale,
                      const std::function<std::string(const std::string&, int)>& fit);
