#pragma once

#include <QPoint>
#include <QSize>

// What a screen device needs from the window it draws into, to place points anchored to a
// window corner and to measure text outside a paint.
class ScrollWindow {
 public:
  virtual ~ScrollWindow() = default;
  // The canvas position at the window's top-left; negative when the canvas is centred in a
  // larger window.
  virtual QPoint getDeviceScrollPosition() const = 0;
  virtual QSize getClientSize() const = 0;
  // Pixels per inch of the window's screen.
  virtual int getLogicalDpi() const { return 96; }
};
