#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/AppManagerFakes.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "support/ProgramGuard.h"

namespace {

class TextPump : public MessagePump {
 public:
  void addMessage(UserMessage message) override { texts.push_back(message.text); }
  std::vector<std::string> texts;
};

TEST(ProgramContext, WithoutADocumentItIsTheContextEveryoneReaches) {
  ASSERT_EQ(documentContext().document(), nullptr);
  EXPECT_EQ(&documentContext(), &programContext());
  TextPump pump;
  {
    ProgramGuard program(pump);
    EXPECT_EQ(&documentContext(), &programContext());
    EXPECT_EQ(programContext().find<MessagePump>(), &pump);
    reportMessage("no document open");
  }
  EXPECT_EQ(programContext().find<MessagePump>(), nullptr);
  reportMessage("after the guard");
  EXPECT_EQ(pump.texts, (std::vector<std::string>{"no document open"}));
}

TEST(ProgramContext, EveryDocumentAnswersFromItWhateverItWasFilledBefore) {
  FakeAppParts parts;
  FakeAnalysis analysis;
  TextPump before, after;
  {
    ProgramGuard program;
    program.parts(parts).pump(before);
    AppManager document;
    EXPECT_EQ(&documentContext(), &document.context());
    EXPECT_EQ(&document.getParts(), &parts);
    EXPECT_EQ(document.context().find<MessagePump>(), &before);
    // A guard made while the document is open still lies below it.
    {
      ProgramGuard later;
      later.analysis(analysis).pump(after);
      reportMessage("to the later pump");
      document.reset();
      document.runAnalysis();
      EXPECT_EQ(analysis.calls, (std::vector<std::string>{"runAnalysis"}));
    }
    reportMessage("to the first pump again");
    EXPECT_EQ(document.context().find<AppAnalysis>(), nullptr);
  }
  EXPECT_EQ(before.texts, (std::vector<std::string>{"to the first pump again"}));
  EXPECT_EQ(after.texts, (std::vector<std::string>{"to the later pump"}));
  EXPECT_EQ(programContext().find<AppParts>(), nullptr);
}

TEST(ProgramContext, AnOverlayOnTheDocumentHidesTheProgramsServiceOnlyForItsScope) {
  FakeAppParts parts;
  TextPump programPump, documentPump;
  ProgramGuard program;
  program.parts(parts).pump(programPump);
  AppManager document;
  {
    ScopedDocumentContext overlay;
    overlay.set<MessagePump>(&documentPump);
    EXPECT_EQ(documentContext().document(), &document);
    reportMessage("to the overlay");
  }
  reportMessage("to the program");
  EXPECT_EQ(documentPump.texts, (std::vector<std::string>{"to the overlay"}));
  EXPECT_EQ(programPump.texts, (std::vector<std::string>{"to the program"}));
}

}  // namespace
