#pragma once

#include <string>
#include <vector>

#include "sections/BridgeObject.h"

// One bar of mild reinforcing steel, or a few identical bars bundled together, as the unit from
// which rows and stirrups are laid out. The bar is given by its catalogue size ("B") or by its
// area ("A"); the catalogue of the user's unit system supplies the rest, and the arrangement code
// gives where the bars lie:
//   "1B" one bar; "2H"/"2P" two side by side along the face; "2V"/"2N" two stacked normal to the
//   face; "3B" two side by side with a third in the groove between them.
// Parallel offsets are measured from the bundle's axis along the face, normal offsets from the
// bundle's face-side edge into the member, both to the bar centres. Every geometric value is built
// on the outside diameter.
//
// A size number means something only together with its unit system (10 is a bar in both
// catalogues), so the bundle remembers the system its size belongs to; it is not stored: a
// document's sizes belong to the document's unit system.
class ReinfBundle : public BridgeObject {
 public:
  ReinfBundle();
  ReinfBundle(const ReinfBundle& other) = default;
  ReinfBundle& operator=(const ReinfBundle& other);
  ~ReinfBundle() override = default;

  void persist(Persistence& persistence) override;
  std::string getClassName() const override { return "ReinfBundle"; }
  ReinfBundle* clone() const override { return new ReinfBundle(*this); }

  virtual void invalidate() { computed_ = false; }
  // Looks the bar up and derives the bundle geometry.
  virtual void compute();
  // After a change of the user's unit system: a bar given by size takes the size of the same bar
  // in the new system; then the bundle is computed again.
  virtual void recompute();
  bool isComputed() const { return computed_; }

  std::string getBundleType() const { return bundleType_; }
  void setBundleType(const std::string& type);
  std::string getBarType() const { return barType_; }
  void setBarType(const std::string& type);
  // Only sizes of the user's catalogue are taken; any other number leaves the bundle as it was.
  void setBarSize(int size);
  void setBarArea(double area);

  // The input answers at any time; the derived values need a computed bundle.
  int getBarSize() const;
  double getBarArea() const;
  double getNomDiam() const;
  double getOutDiam() const;
  double getParallDim() const;
  double getNormalDim() const;
  double getNormalCG() const;
  double getBundleArea() const;
  double getBundleDiam() const;
  // The diameter the bundle geometry is built on: the outside diameter.
  double getBarDiameter() const { return getOutDiam(); }
  // One value per bar, in the same bar order in both lists; empty for an unknown arrangement.
  std::vector<double> getBarOffsetsParallel() const;
  std::vector<double> getBarOffsetsNormal() const;

 private:
  void requireComputed() const;

  std::string bundleType_ = "1B";
  std::string barType_ = "B";
  int barSize_ = 0;
  double barArea_ = 0.0;
  double nomDiam_ = 0.0;
  double outDiam_ = 0.0;
  double parallDim_ = 0.0;
  double normalDim_ = 0.0;
  double normalCG_ = 0.0;
  double bundleArea_ = 0.0;
  double bundleDiam_ = 0.0;
  bool computed_ = false;
  // The unit system whose catalogue barSize_ belongs to.
  int sizeSystem_ = 0;
};
