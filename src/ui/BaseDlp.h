#pragma once

#include <string>

#include "ui/PropertySheet.h"

// The base of every property page of the editors: the failure step of a page's validation and the
// fitting of a text into a width.
class BaseDlp : public PropertyPage {
 public:
  explicit BaseDlp(DialogTemplate dialogTemplate) : PropertyPage(std::move(dialogTemplate)) {}
  ~BaseDlp() override;

  bool OnSetActive() override { return PropertyPage::OnSetActive(); }

  // As the dialog base's: a warning and the end of the exchange while saving, nothing while loading.
  static void failValidation(DataExchange& exchange, std::string message);

  // The text cut with "..." at its end to fit the width in 8-point "MS Sans Serif" (its stand-in);
  // a width below 1 with a control id takes the control's width less 20. Unlike the dialog base's,
  // a width that holds one average character or less leaves the text as it is.
  std::string fitTextToWidth(const std::string& text, int width, int controlId) const;
};
