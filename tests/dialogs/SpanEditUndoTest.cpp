// Span 2 shortened in the Spans dialog by typing, OK by a click, then undone: the model is the one
// read, to the bit (the columns under the bents included), and the document saves as it was read.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "InputEvents.h"
#include "app/DialogRegistry.h"
#include "dialogs/DlgSpan.h"
#include "dialogs/RegisterDialogs.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Column.h"
#include "model/Span.h"
#include "support/TempFiles.h"

namespace {

using namespace dialogs_test;

// Records the model and the saved text before the dialog opens and compares both after one undo.
// The bits cover the elevations under the spans as well as the lengths, so a column moved by the
// edit and not put back exactly shows up even when the span itself is right.
class SpanEditUndoTest : public DialogsTest {
 protected:
  BridgeModelInput& input() { return *manager().getBridgeModel()->getModelInput(); }
  // Doubles are compared as integers, so a difference in the last bit counts, and so does 0.0
  // against -0.0. The order is top and bottom per column, then one length per span.
  std::vector<std::uint64_t> modelBits() {
    std::vector<std::uint64_t> bits;
    for (int i = 0; i < input().getNumColumns(); ++i) {
      bits.push_back(std::bit_cast<std::uint64_t>(input().getColumn(i)->getTopElevation()));
      bits.push_back(std::bit_cast<std::uint64_t>(input().getColumn(i)->getBotElevation()));
    }
    for (int i = 0; i < input().getNumSpans(); ++i)
      bits.push_back(std::bit_cast<std::uint64_t>(input().getSpan(i)->getLength()));
    return bits;
  }
  std::string saved() {
    test_support::TempFile file("span-undo.orv");
    EXPECT_TRUE(document->persistDocument(file.path(), false));
    return test_support::readText(file.path());
  }
};

TEST_F(SpanEditUndoTest, ShorteningSpanTwoByKeysThenUndoLeavesTheModelAsRead) {
  openExample();
  DialogRegistry registry;
  registerDialogs(registry, *app);
  ScopedDialogRegistry installed(registry);
  const std::vector<std::uint64_t> read = modelBits();
  const std::string bytes = saved();
  scriptModal(DlgSpan::kTemplateId, [&](Dialog& window) {
    window.show();
    window.chooseEntry(DlgSpan::IDC_LIST, 1);
    auto* length = qobject_cast<QComboBox*>(window.GetDlgItem(DlgSpan::IDC_LENGTH));
    ASSERT_NE(length, nullptr);
    QLineEdit* field = length->lineEdit();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    // Ctrl+A selects the shown length, so the digits replace it instead of being added to it.
    input_events::typeKey(*field, Qt::Key_A, "a", Qt::ControlModifier);
    // The digit keys are consecutive in Qt: '3' gives Qt::Key_0 + 3, which is Qt::Key_3.
    for (const char c : std::string("130")) input_events::typeKey(*field, Qt::Key_0 + (c - '0'), QString(QChar(c)));
    EXPECT_EQ(field->text().toStdString(), "130");
    input_events::clickOn(*window.GetDlgItem(IDOK));
  });
  ASSERT_EQ(registry.open(DlgSpan::kCommandId, 0, -1), DialogRegistry::kOk);
  ASSERT_EQ(input().getSpan(1)->getLength(), 130.0);
  // Without a change here, the comparison after the undo would prove nothing.
  ASSERT_NE(modelBits(), read);
  document->undoCommands(1);
  EXPECT_EQ(modelBits(), read);
  EXPECT_EQ(saved(), bytes);
  EXPECT_FALSE(document->IsModified());
}

}  // namespace
