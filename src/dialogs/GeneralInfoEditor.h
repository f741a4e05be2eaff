#pragma once

#include "sheets/DlsGeneralInfo.h"

class BridgeModelInput;
class ModelChangeNotice;

// The general information as the dialog edits it: the three pages load the model at construction,
// and OK reads all of them before any writes, so that a refused page leaves the model untouched.
// The pages that changed then write and the document hears of it once.
class GeneralInfoEditor {
 public:
  GeneralInfoEditor(BridgeModelInput& input, ModelChangeNotice& notice);

  // false with the failing page shown (it has shown its message); nothing is written then.
  bool commit();

  DlsGeneralInfo sheet;

 private:
  ModelChangeNotice& notice_;
};
