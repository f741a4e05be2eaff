#pragma once

#include "sheets/SkewEntry.h"
#include "ui/BaseDlp.h"

class ArchiBearing;

// The bent's "Geometry" page: its skew as an angle or a bearing.
class DlpBentGeometry : public BaseDlp {
 public:
  DlpBentGeometry();
  ~DlpBentGeometry() override;

  void DoDataExchange(PageExchange& exchange) override;
  bool OnSetActive() override;

  void showSkew() { skew.show(); }
  void updateControls() { skew.updateControls(); }
  void disableControls() { skew.disableControls(); }

  int getSkewType(std::string& error) const { return skew.getSkewType(error); }
  double getSkewAngle(std::string& error) const { return skew.getSkewAngle(error); }
  void getSkewBearing(ArchiBearing& bearing, std::string& error) const {
    skew.getSkewBearing(bearing, error);
  }
  static int toSkewRadioIndex(int skewType) { return SkewEntry::toSkewRadioIndex(skewType); }
  static int toSkewType(int index) { return SkewEntry::toSkewType(index); }

  // The skew choice index, angle text and bearing text.
  SkewEntry skew;
};
