/*
 * Gives dialogs a common way to refuse input and to fit text.
 */
#include "ui/BaseDlg.h"

#include "ui/DialogTextFit.h"
#include "ui/MessageBoxService.h"

BaseDlg::~BaseDlg() = default;

void BaseDlg::failValidation(DataExchange& exchange, std::string message) {
  // Outside a save nothing is shown or failed; a save shows the message first, then fails the
  // exchange.
  if (!exchange.isSaving()) return;
  dialogMessageBox().showMessage(message, MessageBoxService::Buttons::ok);
  exchange.fail();
}

std::string BaseDlg::fitTextToWidth(const std::string& text, int width, int controlId) const {
  return fitDialogText(*this, text, width, controlId, std::string());
}
