#pragma once

#include <string>

#include "ui/Dialog.h"

// The base of every modal dialog of the model, load and run editors: the failure step of their
// validation and the fitting of a text into a control's width.
class BaseDlg : public Dialog {
 public:
  explicit BaseDlg(DialogTemplate dialogTemplate, QWidget* parent = nullptr)
      : Dialog(std::move(dialogTemplate), parent) {}
  ~BaseDlg() override;

  bool OnInitDialog() override { return Dialog::OnInitDialog(); }

  // A check of DoDataExchange failed. While the controls are read: one warning box with the
  // message, the focus back on the control exchanged last, and the exchange ends (UpdateData
  // answers false, the dialog stays open). While they are loaded: nothing, the exchange goes on.
  static void failValidation(DataExchange& exchange, std::string message);

  // The text, cut at its end with "..." where needed, so that it fits the width in pixels measured
  // in 8-point "MS Sans Serif" (its stand-in face); a width of 0 or less takes the width of the
  // control less 20 pixels. Empty when the width holds fewer than two average characters; the
  // text's first two characters when not even they fit with dots.
  std::string fitTextToWidth(const std::string& text, int width, int controlId) const;
};
