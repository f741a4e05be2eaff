#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <optional>
#include <string>

#include "WindowFixture.h"
#include "app/CommandTable.h"

// From the window to the manual: the help pages as the build lays them out beside the program lead
// by a click to the manual's pages, which a window user would otherwise never meet.

namespace {

// Where a link with this target sits in the browser's viewport; none when the page has no such link.
std::optional<QPoint> linkPlace(QTextBrowser& browser, const QString& target) {
  QTextDocument& page = *browser.document();
  for (QTextBlock block = page.begin(); block.isValid(); block = block.next())
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextFragment part = fragment.fragment();
      if (part.charFormat().anchorHref() != target) continue;
      QTextCursor cursor(&page);
      cursor.setPosition(part.position() + part.length() / 2);
      browser.setTextCursor(cursor);
      browser.ensureCursorVisible();
      return browser.cursorRect(cursor).center();
    }
  return std::nullopt;
}

void clickAt(QWidget& widget, const QPoint& at) {
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
  }
}

}  // namespace

using HelpManualTest = WindowTest;

TEST_F(HelpManualTest, TheContentsAndTheHelpMenusPageLeadToReadingTheResults) {
  frame->setHelpFolder(QString(ORVALE_HELP_FOLDER));
  ASSERT_TRUE(frame->OnCommand(command_ids::help));
  QTextBrowser* browser = frame->helpWindow();
  ASSERT_NE(browser, nullptr);
  QCoreApplication::processEvents();
  ASSERT_TRUE(browser->source().toLocalFile().endsWith("/index.html"));

  // The contents' link, clicked.
  std::optional<QPoint> link = linkPlace(*browser, "manual/results.md");
  ASSERT_TRUE(link.has_value()) << browser->toPlainText().toStdString();
  clickAt(*browser->viewport(), *link);
  QCoreApplication::processEvents();
  EXPECT_TRUE(browser->source().toLocalFile().endsWith("/help/manual/results.md"))
      << browser->source().toString().toStdString();
  // Read as Markdown: the heading's words without its marks.
  const QString shown = browser->toPlainText();
  EXPECT_TRUE(shown.startsWith("Reading the results")) << shown.left(80).toStdString();
  EXPECT_FALSE(shown.contains("# Reading")) << shown.left(80).toStdString();
  EXPECT_TRUE(shown.contains("A hand check of the first results"));
  EXPECT_TRUE(browser->grab().save(
      QString::fromStdString((screenshotDir() / "help_reading_the_results.png").string())));

  // Every page of the manual the contents name is there, and the Help menu's page leads to the
  // same one.
  browser->setSource(QUrl::fromLocalFile(QString(ORVALE_HELP_FOLDER) + "/index.html"));
  QCoreApplication::processEvents();
  for (const char* page : {"results", "window", "analysis", "reports", "files", "card-import"}) {
    SCOPED_TRACE(page);
    const QString target = QString("manual/%1.md").arg(page);
    EXPECT_TRUE(linkPlace(*browser, target).has_value());
    EXPECT_TRUE(QFileInfo(QString(ORVALE_HELP_FOLDER) + "/" + target).isFile());
  }
  browser->setSource(QUrl::fromLocalFile(QString(ORVALE_HELP_FOLDER) + "/help.html"));
  QCoreApplication::processEvents();
  link = linkPlace(*browser, "manual/results.md");
  ASSERT_TRUE(link.has_value()) << browser->toPlainText().toStdString();
  clickAt(*browser->viewport(), *link);
  QCoreApplication::processEvents();
  EXPECT_TRUE(browser->source().toLocalFile().endsWith("/help/manual/results.md"));
  EXPECT_TRUE(services.messages.empty());
}
