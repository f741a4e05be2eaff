#pragma once

#include <string>

#include "ui/BaseDlp.h"

// The lengths at a span's two ends over which it is taken as rigid (where it meets an integral bent
// or an abutment), and whether that part is modelled as a rigid link. Checks against the span
// length belong to the span dialog.
class DlpSpanGeometry : public BaseDlp {
 public:
  enum : int {
    IDC_BEGIN = 1190,
    IDC_END = 1191,
    IDC_RIGID_LINK = 1453,
    IDC_MORE_INFO = 1327,
  };

  DlpSpanGeometry();
  ~DlpSpanGeometry() override;

  void showGeometry();
  void enableControls();
  void disableControls();
  // The read operations of the owning dialog: the value, and an error text cleared first.
  double getRigidDimensionBegin(std::string& error) const;
  double getRigidDimensionEnd(std::string& error) const;
  bool getRigidModelAsLink(std::string& error) const;

  void DoDataExchange(PageExchange& exchange) override;
  bool OnSetActive() override;

  std::string beginDimensionText;
  std::string endDimensionText;
  int rigidLink = 1;

 private:
  double readDimension(int id, const std::string& negativeMessage, std::string& error) const;
};
