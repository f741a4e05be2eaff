#pragma once

#include <QRect>
#include <string>
#include <vector>

#include "dialogs/AboutEditor.h"
#include "ui/Dialog.h"

// "About Orvale": the product texts, the version, the program's icon and the version history.
class DlgAbout : public Dialog {
 public:
  static constexpr int kTemplateId = 200;
  static constexpr int kCommandId = 57664;
  static constexpr int kProductId = 1196;
  static constexpr int kTitleId = 1197;
  static constexpr int kVersionId = 1198;
  static constexpr int kCommentsId = 1199;
  static constexpr int kSpecialBuildId = 1200;
  static constexpr int kCompanyId = 1201;
  static constexpr int kCopyrightId = 1202;
  static constexpr int kIconFrameId = 1203;
  static constexpr int kHistoryButtonId = 1108;

  explicit DlgAbout(QWidget* parent = nullptr);
  ~DlgAbout() override;

  static DialogTemplate dialogTemplate();

  void setVersionHistory(const std::vector<std::string>& lines) { editor_.setVersionHistory(lines); }

  bool OnInitDialog() override;
  void OnVersionHistory();
  // Where the icon is painted, in the dialog's coordinates.
  QRect iconRect() const { return iconRect_; }

  AboutEditor& editor() { return editor_; }

 protected:
  void OnPaint(QPainter& painter) override;

 private:
  std::string version_;
  QRect iconRect_;
  AboutEditor editor_;
};
