#pragma once

#include <QImage>
#include <functional>

// The program's pictures by resource number, the way dialogs and controls ask for them. Each
// picture is drawn by code on first use; a number nobody registered gives a null image.
class BitmapResources {
 public:
  // Resource numbers of the built-in pictures.
  enum Id {
    CablePathTypes = 256,          // six sketches of parabolic cable paths, 36 pixels each
    CablePathTypesDisabled = 257,  // the same on light gray
    CablePathTypesSelected = 258,  // the same on navy
    PanCursor = 10001,
    ElementCursor = 10002,
  };

  static QImage load(int id);
  // Installs or replaces a picture (tests use it for small fixtures).
  static void add(int id, std::function<QImage()> maker);
  static void remove(int id);
};
