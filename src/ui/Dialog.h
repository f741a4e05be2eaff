#pragma once

#include <QDialog>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ui/DialogTemplate.h"
#include "ui/Notification.h"

class Dialog;
class MessageBoxService;
class QButtonGroup;
class QPainter;
class QPaintEvent;

// The window framework's answers of a modal dialog.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Thrown by DataExchange::fail to end an exchange; UpdateData catches it.
class DataExchangeFailed : public std::runtime_error {
 public:
  DataExchangeFailed() : std::runtime_error("data exchange failed") {}
};

// One exchange between a dialog's controls and its values, in one direction: loading puts the
// values into the controls and never fails; saving reads the controls, and the first value that
// does not read (or the first check that calls fail) ends the exchange with the focus back on the
// control exchanged last. Disabled controls are exchanged like any other.
class DataExchange {
 public:
  DataExchange(Dialog& dialog, bool saving) : dialog_(dialog), saving_(saving) {}

  bool isSaving() const { return saving_; }
  Dialog& dialog() const { return dialog_; }

  void text(int id, std::string& value);
  // The selected entry; -1 for none.
  void comboIndex(int id, int& index);
  void listIndex(int id, int& index);
  // The checked button of the radio group that starts at firstId, counted from it; -1 for none.
  void radio(int firstId, int& index);
  // 0 or 1.
  void check(int id, int& value);
  // Numbers are read and written without the locale; blanks around them pass. A text that does
  // not read gives "Please enter an integer." or "Please enter a number.".
  void integer(int id, int& value);
  void real(int id, double& value);

  // Ends the exchange: the focus goes back to the control exchanged last, its text selected when it
  // was exchanged as editable text.
  [[noreturn]] void fail();

  int lastControl() const { return lastId_; }

 private:
  void prepare(int id, bool editText);
  [[noreturn]] void failWith(const std::string& message);

  Dialog& dialog_;
  bool saving_;
  int lastId_ = 0;
  bool lastWasEditText_ = false;
};

// The message box the dialog layer shows its warnings in; a window box with the warning icon unless
// another is installed (tests install a scripted one). Returns the one it replaces.
MessageBoxService& dialogMessageBox();
MessageBoxService* installDialogMessageBox(MessageBoxService* messageBox);

// A modal dialog built from its template. The framework's steps keep their names: OnInitDialog
// (loads the controls), DoDataExchange, UpdateData, OnOK (saves; closes with IDOK when that
// worked), OnCancel, DoModal. Buttons 1 and 2 are OK and Cancel; Escape and the close box are
// Cancel.
class Dialog : public QDialog {
  Q_OBJECT

 public:
  explicit Dialog(DialogTemplate dialogTemplate, QWidget* parent = nullptr);
  ~Dialog() override;

  int templateId() const { return template_.id; }

  // IDOK or IDCANCEL (or what EndDialog was given). A test's script for the template runs instead
  // of the user (scriptModal): the call never waits.
  int DoModal();
  virtual bool OnInitDialog();
  virtual void DoDataExchange(DataExchange& exchange);
  // false when saving failed.
  bool UpdateData(bool save = true);
  virtual void OnOK();
  virtual void OnCancel();
  void EndDialog(int result);

  // The control of that id (its objectName is the decimal id), or null.
  QWidget* GetDlgItem(int id) const;
  // The text of any control: an edit's or combo's text, a label's or button's caption.
  std::string controlText(int id) const;
  void setControlText(int id, const std::string& text);
  void enableControl(int id, bool enabled = true);
  // Check boxes and radio buttons: false (and nothing set) for any other control.
  bool isChecked(int id) const;
  void setChecked(int id, bool checked);

  // Lists of combos and list boxes.
  void addString(int id, const std::string& text);
  void resetContent(int id);
  // The program's selection: no notification follows.
  void setCurSel(int id, int index);
  int getCurSel(int id) const;
  // A number kept with a combo's or list's entry; 0 when none was set.
  void setItemData(int id, int index, long long data);
  long long getItemData(int id, int index) const;
  int getCount(int id) const;

  void bind(int id, Notification notification, std::function<void()> handler);
  // The ids of the radio group that starts at firstId, in order.
  std::vector<int> radioGroup(int firstId) const;

  // Dialog units of this dialog's font to pixels.
  int toPixelsX(int dialogUnits) const;
  int toPixelsY(int dialogUnits) const;

  // What a user does, for scripted runs: type into an edit or combo, choose an entry, click.
  void typeText(int id, const std::string& text);
  void chooseEntry(int id, int index);
  void clickButton(int id);
  void doubleClickEntry(int id, int index);

 protected:
  void accept() override { OnOK(); }
  void reject() override { OnCancel(); }
  // Drawing of the dialog's own, on top of what the dialog and its controls painted (a preview).
  virtual void OnPaint(QPainter& painter);
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildControls();
  QWidget* makeControl(const ControlTemplate& control);
  void notify(int id, Notification notification);

  DialogTemplate template_;
  QFont font_;
  int baseUnitX_ = 0;
  int baseUnitY_ = 0;
  std::map<int, QWidget*> controls_;
  std::map<int, std::vector<int>> radioGroups_;  // first id -> ids of the group in order
  std::vector<QButtonGroup*> buttonGroups_;
  int currentRadioGroup_ = 0;
  std::map<std::pair<int, Notification>, std::function<void()>> handlers_;
  int result_ = IDCANCEL;
  bool ended_ = false;
};

// For tests: the next DoModal of a dialog with that template id runs the script instead of waiting
// for a user. The script drives the controls by id and ends with OK or Cancel (clickButton(IDOK));
// a script that ends neither leaves the answer IDCANCEL. Scripts of one id run in the order given.
void scriptModal(int templateId, std::function<void(Dialog&)> script);
// Drops every script not yet used; answers how many there were.
int clearModalScripts();
