#include "ui/BaseDlp.h"

#include "ui/BaseDlg.h"
#include "ui/DialogTextFit.h"

BaseDlp::~BaseDlp() = default;

void BaseDlp::failValidation(DataExchange& exchange, std::string message) {
  BaseDlg::failValidation(exchange, std::move(message));
}

std::string BaseDlp::fitTextToWidth(const std::string& text, int width, int controlId) const {
  return fitDialogText(*this, text, width, controlId, text);
}
