#pragma once

#include "sheets/BaseDlpConnection.h"
#include "sheets/SkewEntry.h"
#include "ui/PageSheet.h"

class ArchiBearing;

// A support's one page: its skew as on the bent's Geometry page, then the connections of the base
// with the member kind "Support", which may be free.
class DlpSupportConnection : public BaseDlpConnection {
 public:
  explicit DlpSupportConnection(const BridgeModelInput* model);
  ~DlpSupportConnection() override;

  void DoDataExchange(PageExchange& exchange) override;
  void showConnection() override;
  void updateControls() override;
  void disableControls() override;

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

// The support dialog's sheet: the single page.
class DlsSupport : public PageSheet {
 public:
  explicit DlsSupport(const BridgeModelInput* model);
  ~DlsSupport() override;

  DlpSupportConnection connectionPage;
};
