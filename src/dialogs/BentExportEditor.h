#pragma once

#include <string>
#include <vector>

class AppManager;
class BaseShape;
class Bent;

// The options of an export to a bent program: the bent, the section of its cap, the cap width and
// whether the cap weight leaves the dead load reaction; and the warning when the results the file
// would carry are missing. The two bent programs differ only in the name their warnings give.
class BentExportEditor {
 public:
  // programName: "Cavorel" or "Quorvin".
  BentExportEditor(AppManager& manager, std::string programName);

  // The bents along the bridge; the shapes that can describe a cap (box girder, T girder,
  // rectangle, arbitrary shape), in model order. Not owned.
  const std::vector<Bent*>& bents() const { return bents_; }
  const std::vector<BaseShape*>& capShapes() const { return capShapes_; }
  const std::string& warningText() const { return warningText_; }
  bool canExport() const { return !bents_.empty() && !capShapes_.empty(); }

  // The working copies: the width in internal units, the flag.
  double capWidth = 0.0;
  bool removeCapWeight = true;

  // The chosen positions and the width read: "OK", or the last of "Invalid bent", "Invalid shape",
  // "Cap width must be positive" that applies.
  std::string check(int bent, int shape) const;
  // After a check answered "OK": the chosen bent and shape become the answer.
  void choose(int bent, int shape);

  Bent* getBent() const { return selectedBent_; }
  BaseShape* getCapShape() const { return capShape_; }
  double getCapWidth() const { return capWidth; }
  bool getRemoveCapWeight() const { return removeCapWeight; }
  // The bent programs read a skew; this export always sends a square cap.
  double getSkewAngle() const { return 0.0; }

 private:
  std::vector<Bent*> bents_;
  std::vector<BaseShape*> capShapes_;
  std::string warningText_;
  Bent* selectedBent_ = nullptr;
  BaseShape* capShape_ = nullptr;
};
