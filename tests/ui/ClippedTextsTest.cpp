// The window layer's measure of cut-off texts, and the forms in which fields show the program's
// texts: each kind of control found when its text is cut and passed when it fits, and a field that
// shows "0.00 ft" for "-0.00 ft" still hands the program back what it put there.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "ui/ClippedTexts.h"
#include "ui/Dialog.h"
#include "ui/DialogTemplate.h"
#include "ui/FieldDisplay.h"

namespace clipped_texts_test {

// The numbers turn up again in the expected names, such as "button 1002", so both must change
// together. The last test reuses some of these ids for other kinds of control.
constexpr int kLabel = 1001, kButton = 1002, kCheck = 1003, kList = 1004, kEdit = 1005, kGroup = 1006;

// One control of each kind, as narrow or as wide as the row asks.
DialogTemplate oneOfEach(int width) {
  DialogTemplate dialog;
  dialog.id = 901;
  dialog.caption = "Fit";
  dialog.width = 400;
  dialog.height = 200;
  // The list is 40 wider than the other controls and its second column starts at half the asked
  // width. For a width of 40 the list is 80 wide and the first column gets 20, too little for its
  // text.
  ControlTemplate list = controlAt(kList, ControlKind::listBox, "", 10, 100, width + 40, 40);
  list.tabStops = {width / 2};
  dialog.controls = {
      controlAt(kLabel, ControlKind::staticText, "Contraflexure Moment", 10, 10, width, 8),
      controlAt(kButton, ControlKind::pushButton, "Cracked Section...", 10, 24, width, 14),
      controlAt(kCheck, ControlKind::checkBox, "Show Cross Section Interiors", 10, 44, width, 10),
      controlAt(kGroup, ControlKind::groupBox, "Live Load Distribution", 10, 58, width, 20),
      controlAt(kEdit, ControlKind::edit, "", 10, 84, width, 12),
      list,
  };
  return dialog;
}

// Keeps one name per finding, duplicates included, so a control reported twice is also listed
// twice.
std::vector<std::string> kindsFound(const QWidget& window) {
  std::vector<std::string> kinds;
  for (const ClippedText& clipped : findClippedTexts(window)) kinds.push_back(clipped.control);
  return kinds;
}

TEST(ClippedTexts, EachKindOfControlIsFoundWhenItsTextIsCutAndPassedWhenItFits) {
  const struct {
    int width;
    std::vector<std::string> found;
  } rows[] = {
      {40,
       {"button 1002", "check box 1003", "edit", "group box 1006", "label (lines) 1001", "label 1001",
        "list column 1004", "list column 1004"}},
      {180, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.width);
    Dialog dialog(oneOfEach(row.width));
    // The template leaves the edit field and the list empty, so their texts are set here. The tab
    // character splits the list line into its two columns.
    dialog.setControlText(kEdit, "26250.00 kN·m/rad");
    dialog.addString(kList, "Abutment Spring\tNot Used");
    dialog.show();
    std::vector<std::string> kinds = kindsFound(dialog);
    // The list's two columns are both cut.
    for (std::string& kind : kinds)
      if (kind.rfind("edit", 0) == 0) kind = "edit";
    // The expected names are in sorted order, which makes the comparison independent of the order
    // of the search. Sorting has to follow the shortening of the edit's name. "label (lines) 1001"
    // comes before "label 1001" because a bracket sorts before a digit.
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, row.found) << describeClippedTexts(findClippedTexts(dialog));
  }
}

TEST(ClippedTexts, TabsThatNeedScrollArrowsAndCellsNarrowerThanTheirTextAreFound) {
  QWidget window;
  window.resize(600, 300);
  auto* tabs = new QTabWidget(&window);
  for (const char* caption : {"Overall", "Interior Girders", "Exterior Girders", "Overhangs", "Fillets"})
    tabs->addTab(new QWidget, caption);
  auto* grid = new QTableWidget(1, 2, &window);
  grid->move(0, 150);
  grid->resize(300, 100);
  grid->setItem(0, 0, new QTableWidgetItem("abutment"));
  grid->setItem(0, 1, new QTableWidgetItem("-0.45"));
  window.show();
  // The same widgets are measured twice, first narrow and then wide, so the second pass also shows
  // that no finding lingers after a resize. The 3 findings of the narrow pass match one tab bar
  // and two cells; the wide pass must find none.
  for (const auto& [tabWidth, columnWidth, found] : {std::tuple{200, 20, 3}, std::tuple{580, 80, 0}}) {
    SCOPED_TRACE(tabWidth);
    tabs->resize(tabWidth, 100);
    grid->setColumnWidth(0, columnWidth);
    grid->setColumnWidth(1, columnWidth);
    EXPECT_EQ(static_cast<int>(findClippedTexts(window).size()), found)
        << describeClippedTexts(findClippedTexts(window));
  }
}

// A minus sign goes only when the number is a plain zero: "-0.05 ft" keeps it, and so does the
// exponent form "-0.0e-5". A 4 is raised only at the end of a length unit that follows a number,
// so "Span A4", a lone "ft4" and "12 ft45" stay as they are.
TEST(FieldDisplay, NegativeZerosLoseTheirSignAndFourthPowersTheirPlainFour) {
  const struct {
    const char* text;
    const char* shown;
  } rows[] = {
      {"-0.00 ft", "0.00 ft"},
      {"-0.0", "0.0"},
      {"-0", "0"},
      {"-0.05 ft", "-0.05 ft"},
      {"-0.001", "-0.001"},
      {"-0.0e-5", "-0.0e-5"},
      {"222.37 ft4", "222.37 ft⁴"},
      {"5 in4", "5 in⁴"},
      {"3.2 mm4", "3.2 mm⁴"},
      {"1.5 m4", "1.5 m⁴"},
      {"63.24 ft²", "63.24 ft²"},
      {"Span A4", "Span A4"},
      {"ft4", "ft4"},
      {"12 ft45", "12 ft45"},
  };
  for (const auto& row : rows) EXPECT_EQ(fieldDisplayText(row.text).toStdString(), row.shown) << row.text;
}

// A field has two texts: the one its widget shows and the one controlText() returns. They may
// differ as long as the program's own text stands, so reading a field back does not alter the
// value's spelling.
TEST(FieldDisplay, AFieldHandsBackWhatTheProgramPutThereUntilTheUserTypes) {
  DialogTemplate form;
  form.id = 902;
  form.caption = "Fields";
  form.width = 200;
  form.height = 100;
  form.controls = {controlAt(kEdit, ControlKind::edit, "", 10, 10, 100, 12),
                   controlAt(kButton, ControlKind::dropDown, "", 10, 30, 100, 80),
                   controlAt(kCheck, ControlKind::dropList, "", 10, 50, 100, 80),
                   controlAt(kLabel, ControlKind::staticText, "", 10, 70, 100, 8)};
  Dialog dialog(form);
  for (int id : {kEdit, kButton, kLabel}) {
    SCOPED_TRACE(id);
    dialog.setControlText(id, "-0.00 ft");
    EXPECT_EQ(dialog.controlText(id), "-0.00 ft");
  }
  // Reads the widget itself, past controlText(), to see the text without the minus sign.
  EXPECT_EQ(static_cast<QLineEdit*>(dialog.GetDlgItem(kEdit))->text().toStdString(), "0.00 ft");
  // Typing replaces the remembered text: from here the field must return what was typed, not the
  // earlier "-0.00 ft".
  dialog.typeText(kEdit, "0.00 ft2");
  EXPECT_EQ(dialog.controlText(kEdit), "0.00 ft2");

  // A list of the same value in other units: shown with superscripts, chosen as the program wrote it.
  for (const char* entry : {"222.37 ft4", "4611000.00 in4"}) dialog.addString(kCheck, entry);
  auto& choice = *static_cast<QComboBox*>(dialog.GetDlgItem(kCheck));
  EXPECT_EQ(choice.itemText(1).toStdString(), "4611000.00 in⁴");
  // The entry is found by the program's spelling "in4" although the list shows "in⁴"; a search by
  // the shown text would miss it.
  dialog.setControlText(kCheck, "4611000.00 in4");
  EXPECT_EQ(dialog.getCurSel(kCheck), 1);
  EXPECT_EQ(dialog.controlText(kCheck), "4611000.00 in4");
  for (const char* entry : {"222.37 ft4", "4611000.00 in4"}) dialog.addString(kButton, entry);
  // This field still held "-0.00 ft" from the loop above, so choosing an entry must replace that
  // text with the entry as it was added, plain 4 included.
  dialog.chooseEntry(kButton, 1);
  EXPECT_EQ(dialog.controlText(kButton), "4611000.00 in4");
}

}  // namespace clipped_texts_test
