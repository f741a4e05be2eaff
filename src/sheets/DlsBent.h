#pragma once

#include "sheets/BaseDlpConnection.h"
#include "sheets/DlpBentGeometry.h"
#include "sheets/DlpColumn.h"
#include "ui/PageSheet.h"

class BridgeModelInput;

// The bents dialog's tabs: the bent's skew, the selected column, and the bent's connections.
class DlsBent : public PageSheet {
 public:
  explicit DlsBent(const BridgeModelInput* model);
  ~DlsBent() override;

  DlpBentGeometry geometryPage;
  DlpColumn columnPage;
  DlpMemberConnection connectionPage;
  // The dialog opens on this tab once every page has been made.
  int columnsPageIndex = 1;
};
