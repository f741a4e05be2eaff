// The figures the manual (docs/) quotes from the example, read again from what the program makes
// of it: the report and the summary the batch run `orvale -c examples/example.orv` writes. A
// changed analysis or report that moves one of them fails here until the manual says it again.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "root/BatchProgram.h"
#include "support/TempFiles.h"

#ifdef ORVALE_PROGRAM
namespace {

// The words of a text, split at blanks and line ends.
std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The text with every run of blanks and line ends one blank: the manual wraps its lines, the report
// pads its columns.
std::string joined(const std::string& text) {
  std::string out;
  for (const std::string& word : wordsOf(text)) out += (out.empty() ? "" : " ") + word;
  return out;
}

std::vector<std::vector<std::string>> linesOf(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(wordsOf(line));
  return lines;
}

// Where the words of part stand together in words at from or after it; npos for nowhere.
std::size_t findWords(const std::vector<std::string>& words, const std::vector<std::string>& part,
                      std::size_t from) {
  if (part.empty()) return from;
  for (std::size_t i = from; i + part.size() <= words.size(); ++i) {
    bool all = true;
    for (std::size_t k = 0; k < part.size() && all; ++k) all = words[i + k] == part[k];
    if (all) return i;
  }
  return std::string::npos;
}

// The program's example run once for every test of the file.
struct ExampleRun {
  std::string report;
  std::string output;
};

const ExampleRun& exampleRun() {
  static const ExampleRun run = [] {
    ExampleRun made;
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("orvale-manual-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path document = folder / "example.orv";
    std::filesystem::copy_file(std::filesystem::path(ORVALE_SOURCE_DIR) / "examples" / "example.orv", document,
                               std::filesystem::copy_options::overwrite_existing);
    made.output = runBatchProgram(document.string()).output;
    made.report = test_support::readText((folder / "example.ovr").string());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return made;
  }();
  return run;
}

enum class Source { report, summary };

// One figure of the manual: the words the manual says it in, and where the program prints it: the
// lines that lead to it (each a whole line, found in turn after the one before; in the report after
// its table of contents), then the first line after them that starts with the row's words and holds
// the cells' words, each after the one before.
struct Figure {
  const char* manual;
  const char* quote;
  Source source;
  std::vector<std::string> within;
  std::string row;
  std::vector<std::string> cells;
};

// The printed line of a figure; empty with what was not found.
std::string findLine(const Figure& figure, std::string& missing) {
  const ExampleRun& run = exampleRun();
  const auto lines = linesOf(figure.source == Source::report ? run.report : run.output);
  std::size_t at = 0;
  if (figure.source == Source::report) {
    // The contents name the chapters too: what is quoted is in the chapters, after the picture
    // that closes the contents.
    while (at < lines.size() && lines[at] != wordsOf("TABLE OF CONTENTS")) ++at;
    while (at < lines.size() && lines[at] != wordsOf("***GRAPHIC OBJECT***")) ++at;
  }
  for (const std::string& lead : figure.within) {
    const std::vector<std::string> words = wordsOf(lead);
    while (at < lines.size() && lines[at] != words) ++at;
    if (at == lines.size()) {
      missing = "the line \"" + lead + "\"";
      return {};
    }
    ++at;
  }
  const std::vector<std::string> row = wordsOf(figure.row);
  for (; at < lines.size(); ++at) {
    if (findWords(lines[at], row, 0) != 0) continue;
    std::size_t next = row.size();
    bool all = true;
    for (const std::string& cell : figure.cells) {
      const std::vector<std::string> words = wordsOf(cell);
      const std::size_t found = findWords(lines[at], words, next);
      if (found == std::string::npos) {
        all = false;
        break;
      }
      next = found + words.size();
    }
    if (!all) continue;
    std::string line;
    for (const std::string& word : lines[at]) line += (line.empty() ? "" : " ") + word;
    return line;
  }
  missing = "a row \"" + figure.row + "\" with its cells";
  return {};
}

std::string manualText(const std::string& file) {
  return joined(test_support::readText(std::string(ORVALE_SOURCE_DIR) + "/docs/" + file));
}

const std::vector<Figure>& figures() {
  static const std::vector<Figure> table{
      // docs/analysis.md, the prestress losses.
      {"analysis.md", "Frame 1: 79.32 ft from the beginning, 76.21 ft from the end", Source::report,
       {"Calculated Cable Properties for Frame 1 cable in Frame 1"}, "Beginning Anchor Length:", {"79.32 ft"}},
      {"analysis.md", "Frame 1: 79.32 ft from the beginning, 76.21 ft from the end", Source::report,
       {"Calculated Cable Properties for Frame 1 cable in Frame 1"}, "End Anchor Length:", {"76.21 ft"}},
      {"analysis.md", "stressed at both ends: 121.61 ft, coefficient 0.8735 there", Source::report,
       {"Calculated Cable Properties for Frame 1 cable in Frame 1"}, "Beginning Anchor Length:",
       {"Point of No Movement: 121.61 ft"}},
      {"analysis.md", "stressed at both ends: 121.61 ft, coefficient 0.8735 there", Source::report,
       {"Calculated Cable Properties for Frame 1 cable in Frame 1"}, "End Anchor Length:",
       {"Immediate FC at Point of No Movement: 0.8735"}},
      {"analysis.md", "(Frame 2: 82.15 ft, 0.9384)", Source::report,
       {"Calculated Cable Properties for Frame 2 cable in Frame 2"}, "Beginning Anchor Length:",
       {"Point of No Movement: 82.15 ft"}},
      {"analysis.md", "(Frame 2: 82.15 ft, 0.9384)", Source::report,
       {"Calculated Cable Properties for Frame 2 cable in Frame 2"}, "End Anchor Length:",
       {"Immediate FC at Point of No Movement: 0.9384"}},
      {"analysis.md", "\"fpj\" is 0.75 fpu, 202.50 ksi for strand 270", Source::report,
       {"Calculated Cable Properties for Frame 1 cable in Frame 1"}, "Ep:", {"fpj: 202.50 ksi"}},
      {"analysis.md", "Frame 1's cable: Max Jacking controls, 4000 / 202.50 = 19.75 in²", Source::report,
       {"Calculated Cable Properties for Frame 1 cable in Frame 1"}, "Area of PS:", {"19.75 in²"}},
      {"analysis.md", "Frame 1's cable: Max Jacking controls", Source::report,
       {"Prestress Tendon Stress Check for Frame 1 cable in Frame 1"}, "Max Jacking", {"202.50 202.50 1.00 OK"}},
      {"analysis.md", "the area grows to 9704.6 x 0.9384 / 189.00 = 48.18 in²", Source::report,
       {"Calculated Cable Properties for Frame 2 cable in Frame 2"}, "Area of PS:", {"48.18 in²"}},
      {"analysis.md", "the area grows to 9704.6 x 0.9384 / 189.00 = 48.18 in²", Source::report,
       {"Calculated Cable Properties for Frame 2 cable in Frame 2"}, "PJack:", {"9704.6 kip", "Designed"}},
      {"analysis.md", "beside a Max Jacking stress of 201.41 ksi", Source::report,
       {"Prestress Tendon Stress Check for Frame 2 cable in Frame 2"}, "Max Jacking", {"201.41 202.50"}},
      {"analysis.md", "its \"End of Tendon At Anchor\" check reads 1.00", Source::report,
       {"Prestress Tendon Stress Check for Frame 2 cable in Frame 2"}, "End of Tendon At Anchor",
       {"189.00 189.00 1.00 OK"}},
      {"analysis.md", "a loss of 0.79 ksi in Frame 1, 1.36 ksi in Frame 2", Source::report,
       {"Calculated Cable Properties for Frame 1 cable in Frame 1"}, "Elastic Shortening Loss:", {"0.79 ksi"}},
      {"analysis.md", "a loss of 0.79 ksi in Frame 1, 1.36 ksi in Frame 2", Source::report,
       {"Calculated Cable Properties for Frame 2 cable in Frame 2"}, "Elastic Shortening Loss:", {"1.36 ksi"}},
      {"analysis.md", "Under LRFD 20.00 ksi", Source::report,
       {"Calculated Cable Properties for Frame 1 cable in Frame 1"}, "Long Term Loss:", {"20.00 ksi"}},
      {"analysis.md", "Eci 3814.69 ksi", Source::report, {"Input Summary"}, "Initial Strength (fci):",
       {"Initial Modulus (Eci): 3814.69 ksi"}},
      {"analysis.md", "160.68 ksi in Frame 1, 163.08 ksi in Frame 2", Source::summary,
       {"Prestress after all losses:"}, "Frame 1 cable:", {"mean stress 160.68 ksi"}},
      {"analysis.md", "160.68 ksi in Frame 1, 163.08 ksi in Frame 2", Source::summary,
       {"Prestress after all losses:"}, "Frame 2 cable:", {"mean stress 163.08 ksi"}},
      {"analysis.md", "Bent 2: -110.35 + -83.73 = -194.1 kip", Source::report,
       {"Live Load - Controlling Unfactored Bent Reactions", "Bent 2 Reactions - LRFD Design Vehicle"},
       "Col Bots AX- Truck", {"-110.35"}},
      {"analysis.md", "Bent 2: -110.35 + -83.73 = -194.1 kip", Source::report,
       {"Live Load - Controlling Unfactored Bent Reactions", "Bent 2 Reactions - LRFD Design Vehicle"}, "Lane",
       {"-83.73"}},
      {"analysis.md", "Bent 2: -110.35 + -83.73 = -194.1 kip", Source::summary, {},
       "Live load LRFD Design Vehicle, axial force summed over the column bottoms:", {"Bent 2 -194.1 kip"}},
      // docs/results.md, the summary's lines beside the report's rows.
      {"results.md", "Bent 2, Col Bots, AX -3595.1", Source::report, {"Dead Load - Unfactored Bent Reactions - Final"},
       "Bent 2 Col Bots", {"-3595.1"}},
      {"results.md", "Span 1 start 885.7 kip", Source::report, {"Dead Load - Unfactored Span Forces - Final", "Span 1"},
       "0.00", {"0.0 885.7"}},
      {"results.md", "Span 3 end -1059.4 kip", Source::report, {"Dead Load - Unfactored Span Forces - Final", "Span 3"},
       "98.43", {"0.0 -1059.4"}},
      {"results.md", "LRFD Design Vehicle - Span 2, 65.62, MZ+ 2970.94", Source::report,
       {"Live Load - Controlling Unfactored Span Forces", "LRFD Design Vehicle - Span 2"}, "65.62", {"1.000 2970.94"}},
      {"results.md", "Camber at mid-span: Span 2 0.28 ft (DL 0.100 ft, ADL 0.008 ft, PS -0.014 ft)", Source::report,
       {"Load Combinations - Camber", "Span 2"}, "65.62 (0.50L)", {"0.28 0.100 0.008 -0.014"}},
      {"results.md", "Load Combinations - Unfactored Hinge Reactions: DL 1059.4", Source::report,
       {"Load Combinations - Unfactored Hinge Reactions"}, "DL", {"1059.4"}},
      {"results.md", "Bottom Flexure, Span 1, 19.69, PhiMn/Mu 1.00 Des", Source::report,
       {"Specification Checks - Flexure Analysis", "Bottom Flexure - Strength Analysis", "Span 1"}, "19.69",
       {"1.00 Des"}},
      {"results.md", "Span 1, 98.43, Vr/Vu 1.69", Source::report,
       {"Specification Checks - Shear Analysis", "Full Width Shear Capacity", "Span 1"}, "98.43",
       {"2792.7 1698.6 2665.8 1.69 Des"}},
      {"results.md", "Prestress Design Summary, and the cable's notes (PJack 9704.6 kip, Designed)", Source::report,
       {"Prestress Design Summary"}, "Frame 2", {"9704.6 1.50 0.88"}},
      {"results.md", "Bent 2 -3595.1 kip", Source::summary, {}, "Dead load, axial force summed over the column bottoms:",
       {"Bent 2 -3595.1 kip,"}},
      {"results.md", "Span 1 start 885.7 kip, Span 3 end -1059.4 kip", Source::summary, {},
       "Dead load, shear at the bridge's ends:", {"Span 1 start 885.7 kip, Span 3 end -1059.4 kip"}},
      {"results.md", "Unfactored at mid-span of Span 2: DC 25813.4, DW 2134.9, PS 1780.4, LL+IM 2970.9 kip·ft",
       Source::summary, {}, "Unfactored at mid-span of Span 2:",
       {"DC 25813.4 kip·ft, DW 2134.9 kip·ft, PS 1780.4 kip·ft, LL+IM 2970.9 kip·ft on 1.000 lanes"}},
      {"results.md", "Span 2 0.28 ft (DL 0.100 ft, ADL 0.008 ft, PS -0.014 ft)", Source::summary,
       {"Camber at mid-span: (DL + ADL + PS) * 3 of the unfactored displacements; positive camber indicates net "
        "downward deflection:"},
       "Span 2:", {"0.28 ft (DL 0.100 ft, ADL 0.008 ft, PS -0.014 ft)"}},
      {"results.md", "Code checks, Span 1: flexure 1.00 at 19.69 ft", Source::summary, {}, "Span 1:",
       {"flexure 1.00 at 19.69 ft, shear 1.69 at 98.43 ft"}},
      {"results.md", "up to 20.58 in² bottom", Source::summary, {}, "bars:", {"up to 20.58 in² bottom,"}},
      {"results.md", "up to 3.98 in²/ft", Source::summary, {}, "stirrups:", {"up to 3.98 in²/ft"}},
      {"results.md", "NG at 10 of 35 points", Source::summary, {}, "Full Width Longitudinal Check:",
       {"NG at 10 of 35 points checked"}},
      {"results.md", "Prestress stress checks: 210 made ..., 37 not satisfied", Source::summary, {},
       "Prestress stress checks: 210 made", {"37 not satisfied"}},
      // docs/results.md, the signs and axes.
      {"results.md", "Bent 3 column tops carry MZ -387.2 kip·ft of dead load", Source::report,
       {"Dead Load - Unfactored Bent Reactions - Final"}, "Bent 3 Col Tops", {"-118.0", "-387.2"}},
      {"analysis.md", "Bent 3's column tops carry -387.2 kip·ft of dead load", Source::report,
       {"Dead Load - Unfactored Bent Reactions - Final"}, "Bent 3 Col Tops", {"-387.2"}},
  };
  return table;
}

TEST(ManualFiguresTest, EveryFigureTheManualQuotesIsThereInTheExamplesReport) {
  ASSERT_FALSE(exampleRun().report.empty()) << exampleRun().output;
  for (const Figure& figure : figures()) {
    SCOPED_TRACE(std::string(figure.manual) + ": " + figure.quote);
    EXPECT_NE(manualText(figure.manual).find(joined(figure.quote)), std::string::npos)
        << "the manual no longer says it";
    std::string missing;
    EXPECT_FALSE(findLine(figure, missing).empty()) << "not printed: " << missing;
  }
}

// The cell of a report row in a column counted from 0 (the row's first word is column 0), as a number.
double cellOf(const Figure& where, std::size_t column) {
  std::string missing;
  const std::vector<std::string> words = wordsOf(findLine(where, missing));
  EXPECT_LT(column, words.size()) << missing;
  return column < words.size() ? std::stod(words[column]) : NAN;
}

// The shear check's Vp has no column of its own: it is the prestress's own shear there, the P/S
// response less its secondary effect, and with it phi (Vc + Vs + Vp) / Vu gives the printed ratio.
TEST(ManualFiguresTest, TheVpOfTheShearCheckIsThePrestressResponseLessItsSecondaryEffect) {
  const double response = cellOf({"", "", Source::report,
                                  {"P/S Response After Long Term Losses in Span 1 (All Paths in Frame 1)"},
                                  "98.43", {}},
                                 2);
  const double secondary = cellOf({"", "", Source::report,
                                   {"P/S Secondary Effects After Long Term Losses in Span 1 (All Paths in Frame 1)"},
                                   "98.43", {}},
                                  2);
  const Figure shear{"", "", Source::report,
                     {"Specification Checks - Shear Analysis", "Full Width Shear Capacity", "Span 1"}, "98.43", {}};
  const double vc = cellOf(shear, 7);
  const double vs = cellOf(shear, 8);
  const double vu = cellOf(shear, 9);
  const double ratio = cellOf(shear, 10);
  EXPECT_DOUBLE_EQ(response, 555.1);
  EXPECT_DOUBLE_EQ(secondary, 30.9);
  const double vp = response - secondary;
  EXPECT_NEAR(vp, 524.2, 1e-9);
  // The printed ratio to its two decimals, from the rounded printed forces.
  EXPECT_NEAR(0.9 * (vc + vs + vp) / vu, ratio, 0.005);
  const std::string manual = manualText("results.md");
  EXPECT_NE(manual.find("VY 555.1 of \"P/S Response After Long Term Losses\" less VY 30.9"), std::string::npos);
  EXPECT_NE(manual.find("gives 524.2 kip"), std::string::npos);
  EXPECT_NE(manual.find("0.9 x (2792.7 + 1698.6 + 524.2) / 2665.8 = 1.69"), std::string::npos);
}

// The vertical loads the manual gives for the table file: the dead and added dead load of the
// example are the sums of their reactions, and summing the file's Dead patterns takes the self
// weight twice (the second dead load pattern is the initial dead load, which holds the self weight
// but not the 30 kip diaphragm).
TEST(ManualFiguresTest, TheTableFilesDeadLoadFiguresAreTheExamplesReactions) {
  auto sum = [](const char* load) {
    const std::string final = std::string(load) + " - Unfactored";
    const std::string suffix = std::string(load) == "Dead Load" ? " - Final" : "";
    double total = 0.0;
    const std::string abutments = final + " Abutment Reactions" + suffix;
    const std::string bents = final + " Bent Reactions" + suffix;
    total += cellOf({"", "", Source::report, {abutments}, "First Abutment", {}}, 3);
    total -= cellOf({"", "", Source::report, {abutments}, "Last Abutment", {}}, 3);
    total -= cellOf({"", "", Source::report, {bents}, "Bent 2 Col Bots", {}}, 4);
    total -= cellOf({"", "", Source::report, {bents}, "Bent 3 Col Bots", {}}, 4);
    return total;
  };
  const double dead = sum("Dead Load");
  const double added = sum("Additional Dead Load");
  EXPECT_NEAR(dead, 8658.9, 1e-6);
  EXPECT_NEAR(added, 721.8, 1e-6);
  const double diaphragm = 30.0;
  // The printed reactions are rounded to a tenth each.
  EXPECT_NEAR(dead + added, 9380.7, 0.2);
  EXPECT_NEAR(dead + (dead - diaphragm) + added, 18009.6, 0.3);
  const std::string files = manualText("files.md");
  EXPECT_NE(files.find("18,009.6 kip of vertical load instead of the 9,380.7 kip of its dead and added "
                       "dead load (8,658.9 + 721.8)"),
            std::string::npos);
  EXPECT_NE(manualText("results.md").find("| diaphragm | 30.0 kip |"), std::string::npos);
}

// What the manual says of the warnings of Analyze is what the example shows: its one warning, in a
// box of its own, printed by the batch run under its heading.
TEST(ManualFiguresTest, TheExamplesWarningIsTheOneTheManualNames) {
  EXPECT_NE(exampleRun().output.find("Superstructure has non-BoxGirder section."), std::string::npos);
  EXPECT_NE(exampleRun().output.find("# of lanes is 1 for non-BoxGirder bridge"), std::string::npos);
  const std::string window = manualText("window.md");
  EXPECT_NE(window.find("Each warning of the model's check before the analysis is shown in its own box"),
            std::string::npos);
  EXPECT_EQ(window.find("shown together in one box"), std::string::npos);
}

}  // namespace
#endif
