/*
 * Checks that a DeviceContext::SavedState restores the pen, brush, font, colours, background mode
 * and alignment when its scope ends, and that it leaves the current position as it is. Each round
 * takes a snapshot with selectionOf, lets drawAndLeave change everything, and compares a second
 * snapshot through expectSame.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/DeviceContext.h"

namespace {

struct Selection {
  PenSpec pen;
  BrushSpec brush;
  LogicalFont font;
  QColor text;
  QColor background;
  int mode;
  unsigned align;
};

Selection selectionOf(const DeviceContext& dc) {
  return {dc.currentPen(), dc.currentBrush(), dc.currentFont(), dc.textColor(),
          dc.bkColor(),    dc.bkMode(),       dc.textAlign()};
}

void expectSame(const Selection& a, const Selection& b) {
  EXPECT_EQ(a.pen, b.pen);
  EXPECT_EQ(a.brush, b.brush);
  EXPECT_EQ(a.font, b.font);
  EXPECT_EQ(a.text, b.text);
  EXPECT_EQ(a.background, b.background);
  EXPECT_EQ(a.mode, b.mode);
  EXPECT_EQ(a.align, b.align);
}

// Changes every part of the selection, then leaves the way the caller chooses.
void drawAndLeave(DeviceContext& dc, bool throwing) {
  // Must be a named local declared before the changes: its destructor does the restoring at either
  // exit, and an unnamed temporary would already end on this line.
  const DeviceContext::SavedState saved(dc);
  dc.selectPen(PenSpec{PenSpec::Dash, 3, Qt::red});
  dc.selectBrush(BrushSpec{false, Qt::blue});
  LogicalFont font = dc.currentFont();
  font.height = -40;
  font.escapement = 900;
  dc.selectFont(font);
  dc.setTextColor(Qt::green);
  dc.setBkColor(Qt::yellow);
  dc.setBkMode(DeviceContext::Transparent);
  dc.setTextAlign(DeviceContext::AlignCenter | DeviceContext::AlignBottom);
  if (throwing) throw std::runtime_error("drawing failed");
}

TEST(DeviceContextState, EveryExitPutsTheSelectionBackButNotThePosition) {
  for (const bool throwing : {false, true}) {
    SCOPED_TRACE(throwing ? "exception" : "return");
    DeviceContext dc(nullptr);
    // Chosen values, so the restore is compared with a real selection and not only with a new
    // context.
    dc.selectPen(PenSpec{PenSpec::Dot, 1, Qt::darkGray});
    dc.setTextColor(Qt::darkBlue);
    const Selection before = selectionOf(dc);
    try {
      drawAndLeave(dc, throwing);
    } catch (const std::runtime_error&) {
      // Fails if the round meant to return normally throws.
      EXPECT_TRUE(throwing);
    }
    expectSame(selectionOf(dc), before);
  }

  DeviceContext dc(nullptr);
  {
    const DeviceContext::SavedState saved(dc);
    dc.moveTo(12, 34);
  }
  EXPECT_EQ(dc.currentPosition(), QPoint(12, 34));
}

}  // namespace
