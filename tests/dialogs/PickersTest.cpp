// The pickers the model dialogs ask: where to attach a member, how many columns a new bent has,
// and which line of a list to take.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>

#include "DialogFixture.h"
#include "dialogs/DlgColumnsInBent.h"
#include "dialogs/DlgConnectMember.h"
#include "model/Bent.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Span.h"
#include "ui/SpinButton.h"

namespace {

using namespace dialogs_test;

// Returns the rows in list order, so a text's index is the line number that getCurSel and
// doubleClickEntry work with. The cast is unchecked: id must be that of a QListWidget in the
// dialog.
std::vector<std::string> listTexts(const Dialog& dialog, int id) {
  std::vector<std::string> texts;
  const auto* list = static_cast<const QListWidget*>(dialog.GetDlgItem(id));
  for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text().toStdString());
  return texts;
}

// The returned vector owns the spans and has to outlive any picker given pointers to them. Holding
// each span by unique_ptr keeps its address fixed while the vector grows or is moved.
std::vector<std::unique_ptr<Span>> namedSpans(std::initializer_list<const char*> names) {
  std::vector<std::unique_ptr<Span>> spans;
  for (const char* name : names) {
    spans.push_back(std::make_unique<Span>());
    spans.back()->setName(name);
  }
  return spans;
}

// Borrowed pointers in the same order as the owners; the neighbours a picker answers are indexes
// into this order.
std::vector<Span*> pointers(const std::vector<std::unique_ptr<Span>>& spans) {
  std::vector<Span*> list;
  for (const auto& span : spans) list.push_back(span.get());
  return list;
}

// One span gives two places, one more than there are spans. The script is set up before DoModal
// because it has to act while that call is running the dialog.
TEST(ConnectMember, OneSpanOffersBeforeAndAfterWithAfterChosen) {
  const auto spans = namedSpans({"S1"});
  Span placed;
  placed.setName("S2");
  scriptModal(DlgConnectMember::kTemplateId, [](Dialog& dialog) {
    EXPECT_EQ(listTexts(dialog, DlgConnectMember::kListId),
              (std::vector<std::string>{"Before S1", "After S1"}));
    // The last line is preselected, so OK without a choice puts the new span after S1.
    EXPECT_EQ(dialog.getCurSel(DlgConnectMember::kListId), 1);
    EXPECT_EQ(dialog.controlText(DlgConnectMember::kHeadingId), "Insert Span S2");
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Span to Span Attachment");
    dialog.clickButton(IDOK);
  });
  DlgConnectMember picker;
  picker.setSpan(pointers(spans), &placed);
  ASSERT_EQ(picker.DoModal(), IDOK);
  EXPECT_EQ(picker.getPlace(), 1);
  // Place 1 has span 0 before it and nothing after it; -1 stands for no neighbour.
  EXPECT_EQ(picker.getSpanBefore(), 0);
  EXPECT_EQ(picker.getSpanAfter(), -1);
}

TEST(ConnectMember, EveryPlaceAlongThreeSpansAnswersItsNeighbours) {
  const auto spans = namedSpans({"S1", "S2", "S3"});
  Bent bent;
  bent.setName("B7");
  // Place p lies between spans p-1 and p, with -1 where that index falls off either end: place 2
  // gives 1 and 2, place 3 gives 2 and -1.
  const struct { int line, before, after; } places[] = {{0, -1, 0}, {1, 0, 1}, {2, 1, 2}, {3, 2, -1}};
  for (const auto& place : places) {
    SCOPED_TRACE(place.line);
    // Capturing by reference is sound here because the script runs inside this iteration's
    // DoModal, while place and bent are still alive.
    scriptModal(DlgConnectMember::kTemplateId, [&](Dialog& dialog) {
      EXPECT_EQ(
          listTexts(dialog, DlgConnectMember::kListId),
          (std::vector<std::string>{"Before S1", "Between S1 and S2", "Between S2 and S3", "After S3"}));
      EXPECT_EQ(dialog.controlText(DlgConnectMember::kHeadingId), "Insert Bent B7");
      EXPECT_EQ(dialog.windowTitle().toStdString(), "Bent to Span Attachment");
      // Taken for one place only, and before the double click, which closes the dialog.
      if (place.line == 2) saveScreenshot(dialog, "connections");
      // A double click takes the line at once.
      dialog.doubleClickEntry(DlgConnectMember::kListId, place.line);
    });
    DlgConnectMember picker;
    picker.setBent(pointers(spans), &bent);
    ASSERT_EQ(picker.DoModal(), IDOK);
    EXPECT_EQ(picker.getPlace(), place.line);
    EXPECT_EQ(picker.getSpanBefore(), place.before);
    EXPECT_EQ(picker.getSpanAfter(), place.after);
  }
}

TEST(ConnectMember, WithoutSpansTheListSaysSoAndCannotBeUsed) {
  scriptModal(DlgConnectMember::kTemplateId, [](Dialog& dialog) {
    EXPECT_EQ(listTexts(dialog, DlgConnectMember::kListId),
              std::vector<std::string>{"No spans to attach to"});
    // The message occupies a row like a real place would, so disabling the list is what keeps it
    // from being picked as place 0.
    EXPECT_FALSE(dialog.GetDlgItem(DlgConnectMember::kListId)->isEnabled());
    // No object set: the template's heading and caption stay.
    EXPECT_EQ(dialog.controlText(DlgConnectMember::kHeadingId), "Insert member number:");
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Connections");
    dialog.clickButton(IDCANCEL);
  });
  DlgConnectMember picker;
  EXPECT_EQ(picker.DoModal(), IDCANCEL);
}

TEST(ColumnCount, OkAtOnceAnswersOne) {
  scriptModal(DlgColumnsInBent::kTemplateId, [](Dialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "How many column in this bent?");
    // The field starts with a count that passes the check at OK, so nothing has to be typed.
    EXPECT_EQ(dialog.controlText(DlgColumnsInBent::kCountId), "1");
    saveScreenshot(dialog, "column-count");
    dialog.clickButton(IDOK);
  });
  DlgColumnsInBent picker;
  EXPECT_EQ(picker.DoModal(), IDOK);
  EXPECT_EQ(picker.getColumnCount(), 1);
}

// Up to 10000 columns: the bent dialog builds every one of them.
TEST(ColumnCount, TypedCountsAreCheckedAtOk) {
  // Shared by all the cases, which is why its texts are cleared at the start of each one.
  ScriptedBox box;
  const struct {
    const char* typed;
    const char* message;
    // Compared only for accepted counts; a null message marks those, and the 0 in the refused rows
    // is a filler.
    int count;
  } cases[] = {
      {"0", "There must be at least one column in the bent", 0},
      {"-3", "There must be at least one column in the bent", 0},
      {"10001", "There can be at most 10000 columns in the bent", 0},
      {"2.5", "Please enter an integer.", 0},
      {"5000", nullptr, 5000},
      {"10000", nullptr, 10000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    box.texts.clear();
    scriptModal(DlgColumnsInBent::kTemplateId, [&](Dialog& dialog) {
      dialog.typeText(DlgColumnsInBent::kCountId, c.typed);
      dialog.clickButton(IDOK);
      // A refused OK leaves the dialog open, so the script must cancel it or DoModal would not
      // return. The IDCANCEL result then also shows that OK did not close it.
      if (c.message) dialog.clickButton(IDCANCEL);
    });
    DlgColumnsInBent picker;
    if (c.message) {
      EXPECT_EQ(picker.DoModal(), IDCANCEL);
      // Comparing the whole vector demands exactly one message: "2.5" is refused as no integer,
      // with no second complaint about range.
      EXPECT_EQ(box.texts, std::vector<std::string>{c.message});
    } else {
      EXPECT_EQ(picker.DoModal(), IDOK);
      EXPECT_TRUE(box.texts.empty());
      // 5000 and 10000 lie above the spin button's upper end of 1000, which therefore does not
      // limit what may be typed.
      EXPECT_EQ(picker.getColumnCount(), c.count);
    }
  }
}

TEST(ColumnCount, TheSpinGoesFrom1To1000AndWrapsAround) {
  scriptModal(DlgColumnsInBent::kTemplateId, [](Dialog& dialog) {
    SpinButton& spin = static_cast<DlgColumnsInBent&>(dialog).spin();
    EXPECT_EQ(spin.lower(), 1);
    EXPECT_EQ(spin.upper(), 1000);
    // The buddy is the count field itself, so each step changes the text that OK reads.
    EXPECT_EQ(spin.buddy(), dialog.GetDlgItem(DlgColumnsInBent::kCountId));
    // The field starts at 1, the lower end: a step down wraps to 1000, a step up wraps back to 1,
    // and one more gives the 2 answered below.
    spin.step(-1);
    EXPECT_EQ(dialog.controlText(DlgColumnsInBent::kCountId), "1000");
    spin.step(1);
    EXPECT_EQ(dialog.controlText(DlgColumnsInBent::kCountId), "1");
    spin.step(1);
    dialog.clickButton(IDOK);
  });
  DlgColumnsInBent picker;
  EXPECT_EQ(picker.DoModal(), IDOK);
  EXPECT_EQ(picker.getColumnCount(), 2);
}

// Each line is paired by index with a value, and -1 marks a heading that cannot be the answer.
TEST(Selection, OkWaitsForALineWithAValueAndTheAnswerIsTheValue) {
  scriptModal(DlgSelection::kTemplateId, [](Dialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Select a Frame for the New Cable...");
    EXPECT_EQ(listTexts(dialog, DlgSelection::kListId),
              (std::vector<std::string>{"Frames:", "Frame 1", "Frame 2"}));
    EXPECT_EQ(dialog.getCurSel(DlgSelection::kListId), -1);
    EXPECT_FALSE(dialog.GetDlgItem(IDOK)->isEnabled());
    // A heading line can be highlighted, not chosen, and a double click on it does nothing.
    dialog.chooseEntry(DlgSelection::kListId, 0);
    EXPECT_FALSE(dialog.GetDlgItem(IDOK)->isEnabled());
    dialog.doubleClickEntry(DlgSelection::kListId, 0);
    // A result still at 0 shows the double click did not end the dialog; ending it would have left
    // IDOK or IDCANCEL there.
    EXPECT_EQ(static_cast<DlgSelection&>(dialog).result(), 0);
    dialog.chooseEntry(DlgSelection::kListId, 2);
    EXPECT_TRUE(dialog.GetDlgItem(IDOK)->isEnabled());
    saveScreenshot(dialog, "selection");
    dialog.clickButton(IDOK);
  });
  DlgSelection picker;
  picker.setCaption("Select a Frame for the New Cable...");
  picker.setItems({"Frames:", "Frame 1", "Frame 2"}, {-1, 7, 12});
  EXPECT_EQ(picker.DoModal(), IDOK);
  EXPECT_EQ(picker.getSelectedValue(), 12);

  scriptModal(DlgSelection::kTemplateId, [](Dialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Make a Selection");
    dialog.doubleClickEntry(DlgSelection::kListId, 1);
  });
  DlgSelection doubleClicked;
  doubleClicked.setItems({"Frames:", "Frame 1", "Frame 2"}, {-1, 7, 12});
  EXPECT_EQ(doubleClicked.DoModal(), IDOK);
  EXPECT_EQ(doubleClicked.getSelectedValue(), 7);
}

}  // namespace
