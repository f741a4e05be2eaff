#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/ConsoleServices.h"

// The batch run's console: the steps of a stage at one place make one line in a log and one line
// rewritten in place on a terminal.

namespace {

// The steps of two points of one span for two load cases each, then the next span, the way the
// live-load stage reports them.
const std::vector<std::string> kLiveSteps{
    "Computing Live Load  (Span 1  (0.00 ft)  LRFD Design Vehicle)...",
    "Computing Live Load  (Span 1  (0.00 ft)  LRFD Design Vehicle)...",
    "Computing Live Load  (Span 1  (9.84 ft)  LRFD Design Vehicle)...",
    "Computing Live Load  (Span 1  (9.84 ft)  LRFD Design Vehicle)...",
    "Computing Live Load  (Span 2  (0.00 ft)  LRFD Design Vehicle)...",
    "Computing Live Load  (Span 2  (0.00 ft)  LRFD Design Vehicle)...",
};

}  // namespace

TEST(ConsolePump, StepsAreOfOneGroupAtOneStageAndPlaceWhateverThePointsOffset) {
  const struct {
    const char* first;
    const char* second;
    bool same;
  } cases[] = {
      {"Computing Live Load  (Span 3  (16.40 ft L)  LRFD Design Vehicle)...",
       "Computing Live Load  (Span 3  (98.43 ft)  LRFD Design Vehicle)...", true},
      {"Computing Live Load  (Span 3  (0.00 ft)  LRFD Design Vehicle)...",
       "Computing Live Load  (Span 3  (0.00 ft)  LRFD Permit Vehicle)...", false},
      {"Computing Live Load  (Span 1  (0.00 ft)  LRFD Design Vehicle)...",
       "Computing Live Load  (Span 10  (0.00 ft)  LRFD Design Vehicle)...", false},
      {"Computing Live Load  (Bent 2, Column 1  (3.36 ft)  LRFD Permit Vehicle)...",
       "Computing Live Load  (Bent 2, Column 2  (3.36 ft)  LRFD Permit Vehicle)...", false},
      // A description too long for its room is cut by as much as its offset needs.
      {"Computing Live Load  (Bent 2, Bent 2...  (0.00 ft)  LRFD Design Vehicle)...",
       "Computing Live Load  (Bent 2, Bent ...  (10.50 ft)  LRFD Design Vehicle)...", true},
      {"Computing Live Load  (Bent 2, Bent ...  (10.50 ft)  LRFD Design Vehicle)...",
       "Computing Live Load  (Bent 20, Bent 2...  (0.00 ft)  LRFD Design Vehicle)...", false},
      {"Factoring Loads  (Span 1  (0.00 ft))...", "Factoring Loads  (Span 1  (49.21 ft))...", true},
      {"Factoring Loads  (Span 1  (49.21 ft))...", "Performing Specification Checks  (Span 1  (49.21))...", false},
      // Texts without an offset group only with themselves: each design trial is a step of its own.
      {"Computing Live Load  (Bent 3  LRFD Design Vehicle)...", "Computing Live Load  (Bent 3  LRFD Design Vehicle)...",
       true},
      {"Designing P-jack  (9785.2 kip)...", "Designing P-jack  (9814.5 kip)...", false},
      {"Solving FE model...", "Solving FE model...", true},
      {"Odd  (open  (never closed", "Odd  (open  (never closed either", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " | " + c.second);
    const ConsolePump::Group first = ConsolePump::groupOf(c.first);
    const ConsolePump::Group second = ConsolePump::groupOf(c.second);
    EXPECT_EQ(ConsolePump::sameGroup(first, second), c.same);
    EXPECT_EQ(ConsolePump::sameGroup(second, first), c.same);
  }
  const ConsolePump::Group cut = ConsolePump::groupOf("Computing Live Load  (Bent 2, Bent ...  (10.50 ft)  Design)...");
  EXPECT_EQ(cut.stage, "Computing Live Load  (  Design)...");
  EXPECT_EQ(cut.place, "Bent 2, Bent");
  EXPECT_TRUE(cut.cut);
  EXPECT_EQ(cut.named, "Computing Live Load  (Bent 2, Bent ...  Design)...");
  EXPECT_EQ(ConsolePump::groupOf("Factoring Loads  (Span 2  (0.00 ft))...").named, "Factoring Loads  (Span 2)...");
  EXPECT_EQ(ConsolePump::groupOf("Solving FE model...").named, "Solving FE model...");
}

TEST(ConsolePump, ALogGetsTheFirstStepOfEachStageAndPlaceAsOneWholeLine) {
  std::ostringstream progress;
  std::ostringstream log;
  ConsolePump pump(progress, log, false);
  pump.beginProgress(10, "Analyzing Model...");
  pump.stepProgress("Solving FE model...");
  // Steps without a text count but show nothing.
  pump.stepProgress("");
  pump.stepProgress("Solving FE model...");
  std::vector<std::string> lines;
  for (const std::string& step : kLiveSteps) {
    pump.stepProgress(step);
    // What a log holds at each step: whole lines only, the place reached last at the end.
    const std::string so_far = progress.str();
    ASSERT_EQ(so_far.back(), '\n');
    lines.push_back(so_far.substr(so_far.rfind('\n', so_far.size() - 2) + 1));
  }
  pump.addMessage(UserMessage{"Temperature load is 0.0:\r\nignored", false});
  pump.stepProgress("Factoring Loads  (Span 1  (0.00 ft))...");
  pump.stepProgress("Factoring Loads  (Span 1  (9.84 ft))...");
  // Back to a place left before: a new line, since the log reads in order.
  pump.stepProgress("Computing Live Load  (Span 2  (9.84 ft)  LRFD Design Vehicle)...");
  pump.endProgress();
  pump.writeLine("Analysis finished:");

  EXPECT_EQ(progress.str(),
            "Analyzing Model... (10 steps)\n"
            "  Solving FE model...\n"
            "  Computing Live Load  (Span 1  LRFD Design Vehicle)...\n"
            "  Computing Live Load  (Span 2  LRFD Design Vehicle)...\n"
            "  Factoring Loads  (Span 1)...\n"
            "  Computing Live Load  (Span 2  LRFD Design Vehicle)...\n"
            "Analysis finished:\n");
  EXPECT_EQ(log.str(), "Temperature load is 0.0:\nignored\n");
  // A line stands for every point of its place: it names the place, never the first point's offset.
  EXPECT_EQ(lines[3], "  Computing Live Load  (Span 1  LRFD Design Vehicle)...\n");
  EXPECT_EQ(lines[4], "  Computing Live Load  (Span 2  LRFD Design Vehicle)...\n");
  // Nothing of a terminal's in a log.
  EXPECT_EQ(progress.str().find('\r'), std::string::npos);
  EXPECT_EQ(progress.str().find('\x1b'), std::string::npos);
}

TEST(ConsolePump, ATerminalGetsOneLineRewrittenWithThePartDone) {
  std::ostringstream progress;
  std::ostringstream log;
  ConsolePump pump(progress, log, true, 60);
  pump.beginProgress(8, "Analyzing Model...");
  pump.stepProgress("Solving FE model...");
  // The same group and the same whole percentage: nothing is written.
  pump.stepProgress("");
  pump.stepProgress("");
  pump.stepProgress("");
  for (const std::string& step : {kLiveSteps[0], kLiveSteps[2], kLiveSteps[4]}) pump.stepProgress(step);
  pump.addMessage(UserMessage{"A warning", false});
  pump.stepProgress("Factoring Loads  (Span 1  (0.00 ft))...");
  pump.writeLine("a line of the run");
  pump.endProgress();
  pump.writeLine("Analysis finished:");

  const std::string clear = "\x1b[K";
  EXPECT_EQ(progress.str(),
            "Analyzing Model... (8 steps)\n"
            "\r   12%  Solving FE model..." + clear +
            "\r   25%  Solving FE model..." + clear +
            "\r   37%  Solving FE model..." + clear +
            "\r   50%  Solving FE model..." + clear +
            // Cut to the terminal's width less one, so the line never wraps.
            "\r   62%  Computing Live Load  (Span 1  (0.00 ft)  LRFD Desig" + clear +
            "\r   75%  Computing Live Load  (Span 1  (9.84 ft)  LRFD Desig" + clear +
            "\r   87%  Computing Live Load  (Span 2  (0.00 ft)  LRFD Desig" + clear +
            // A message leaves the step it came at on the screen.
            "\n"
            "\r  100%  Factoring Loads  (Span 1  (0.00 ft))..." + clear +
            // A line of the run's own and the end take the rewritten line away.
            "\r" + clear + "a line of the run\n"
            "Analysis finished:\n");
  EXPECT_EQ(log.str(), "A warning\n");
}

TEST(ConsolePump, OnATerminalAStepOfANewPlaceIsShownAtOnceAndTheCutKeepsCharactersWhole) {
  std::ostringstream progress;
  std::ostringstream log;
  ConsolePump pump(progress, log, true, 24);
  pump.beginProgress(1000, "Run");
  pump.stepProgress("Place  (A  (1)  x)...");
  pump.stepProgress("Place  (A  (2)  x)...");
  pump.stepProgress("Place  (B  (1)  x)...");
  // "·" is two bytes; the cut at 23 bytes falls in its middle.
  pump.stepProgress("0123456789abcd·x");
  const std::string out = progress.str();
  EXPECT_NE(out.find("\r    0%  Place  (A  (1)"), std::string::npos) << out;
  EXPECT_EQ(out.find("(A  (2)"), std::string::npos) << out;
  EXPECT_NE(out.find("\r    0%  Place  (B  (1)"), std::string::npos) << out;
  EXPECT_NE(out.find("\r    0%  0123456789abcd\x1b[K"), std::string::npos) << out;
}

TEST(ConsolePump, TheServicesEndTheRewrittenLineBeforeTheirText) {
  std::ostringstream progress;
  ConsolePump pump(progress, progress, true, 80);
  ConsoleServices console(progress, &pump);
  pump.beginProgress(2, "Run");
  pump.stepProgress("Step");
  console.showInformation("", "Batch Mode Warnings and Errors");
  EXPECT_EQ(progress.str(), "Run (2 steps)\n\r   50%  Step\x1b[K\nBatch Mode Warnings and Errors\n");
}
