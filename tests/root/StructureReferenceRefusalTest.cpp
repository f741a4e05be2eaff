// The structure a document describes is the one analysed: a reference the analysis needs that
// names nothing or an object of another kind, and connections stored twice (from the spans and
// from the substructures, from the columns and from the bents) that disagree, are each refused
// through the batch program, naming the object, the fields and their lines, with no report, no
// signal and the document left as it was. Beside them, the program's own documents analyse as
// before.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "root/BatchProgram.h"
#include "support/ExampleEdits.h"
#include "support/TempFiles.h"

#ifdef ORVALE_PROGRAM
namespace structure_reference_refusal_test {

using ::testing::HasSubstr;
using ::testing::Not;

std::string reportsDocument(const std::string& name) {
  return test_support::readText(std::string(ORVALE_SOURCE_DIR) + "/tests/data/reports/" + name);
}

// A document with one reference set to another identifier, and the line of that reference.
struct Edit {
  std::string text;
  int line = 0;
};

// The reference of the key (its occurrence counted from 1) set to the identifier; with an entry
// ("_1"), that entry of the key's list. The text as it was when there is no such reference.
Edit withReference(const std::string& text, const std::string& key, const std::string& entry,
                   const std::string& identifier, int occurrence = 1) {
  std::size_t at = std::string::npos;
  for (int n = 0; n < occurrence; ++n) at = text.find("<" + key + " Type=", at == std::string::npos ? 0 : at + 1);
  if (at == std::string::npos) return {text, 0};
  const std::string name = entry.empty() ? key : entry;
  const std::string open = "<" + name + " Type='@'>";
  at = text.find(open, at);
  if (at == std::string::npos) return {text, 0};
  const std::size_t begin = at + open.size();
  const std::size_t end = text.find("</" + name + ">", begin);
  Edit edit{text, 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'))};
  edit.text.replace(begin, end - begin, " " + identifier + " ");
  return edit;
}

// The line of the reference, the text unchanged.
int lineOfReference(const std::string& text, const std::string& key, const std::string& entry, int occurrence = 1) {
  return withReference(text, key, entry, "00000000", occurrence).line;
}

std::string line(int n) {
  return "at line " + std::to_string(n);
}

class StructureReferenceRefusalTest : public BatchDocumentTest {
 protected:
  StructureReferenceRefusalTest() : BatchDocumentTest("structure.orv") {}

  // Refused as BatchDocumentTest refuses, and never as a fault of the program.
  void expectRefusedByTheDocument(const std::vector<Case>& cases) {
    expectRefused(cases);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const BatchOutput run = runOn(c.document);
      EXPECT_THAT(run.output, Not(HasSubstr("Programmer Error")));
    }
  }
};

TEST_F(StructureReferenceRefusalTest, AReferenceTheAnalysisNeedsMustNameAnObjectOfItsKind) {
  const std::string text = test_support::exampleText();
  const std::string oneSpan = reportsDocument("one-span-bridge.orv");
  std::vector<Case> cases;
  const auto nulled = [&](const std::string& name, const std::string& document, const std::string& key,
                          const std::string& entry, int occurrence, const std::string& message) {
    const Edit edit = withReference(document, key, entry, "00000000", occurrence);
    ASSERT_NE(edit.line, 0) << name;
    cases.push_back({name, edit.text, message + " " + line(edit.line)});
  };
  // The spans' lists: each entry is read by the frame, the first ones before anything is checked.
  nulled("Span 1 material 1", text, "Materials", "_1", 1, "span \"Span 1\" names no material in entry 1 of its Materials");
  nulled("Span 2 material 2", text, "Materials", "_2", 2, "span \"Span 2\" names no material in entry 2 of its Materials");
  nulled("Span 3 section 1", text, "SectionShapes", "_1", 3,
         "span \"Span 3\" names no section in entry 1 of its SectionShapes");
  nulled("Span 1 section 2", text, "SectionShapes", "_2", 1,
         "span \"Span 1\" names no section in entry 2 of its SectionShapes");
  nulled("one-span section 1", oneSpan, "SectionShapes", "_1", 1,
         "names no section in entry 1 of its SectionShapes");
  // The column type's lists (the spans' three come first among the Materials).
  nulled("column type section", text, "Sections", "_1", 1,
         "column type \"Round pier\" names no section in entry 1 of its Sections");
  nulled("column type material", text, "Materials", "_2", 4,
         "column type \"Round pier\" names no material in entry 2 of its Materials");
  nulled("second path of the Frame 1 cable", text, "Span", "", 2,
         "entry 2 of the CablePaths of prestress cable \"Frame 1 cable\" names no span in its Span");
  nulled("horizontal begin station", text, "BridgeBeginStation", "", 2,
         "the horizontal alignment names no bridge begin station in its BridgeBeginStation");
  nulled("vertical begin station", text, "BridgeBeginStation", "", 3,
         "the vertical alignment names no bridge begin station in its BridgeBeginStation");

  // Of another kind: a material where a section goes, a span where a bent goes, a concrete where
  // the strand goes.
  const auto otherKind = [&](const std::string& name, const std::string& key, const std::string& entry,
                             int occurrence, const std::string& identifier, const std::string& path) {
    const Edit edit = withReference(text, key, entry, identifier, occurrence);
    ASSERT_NE(edit.line, 0) << name;
    cases.push_back({name, edit.text,
                     "reference to data of another kind: AppManager.BridgeModel." + path + " (" + identifier + ") " +
                         line(edit.line)});
  };
  otherKind("material as a section", "SectionShapes", "_1", 1, "00000006", "Spans._1.SectionShapes._1");
  otherKind("span as a bent", "Bent", "", 1, "00000002", "Columns._1.Bent");
  otherKind("section as a column type", "ColumnType", "", 1, "00000005", "Columns._1.ColumnType");
  otherKind("concrete as the strand", "Material", "", 1, "00000006", "PrestressCables._1.Material");
  otherKind("bent as a span's neighbour", "SpanAhedOfSpan", "_1", 1, "0000000D", "SpanAhedOfSpan._1");

  // A column type or a strand left out is what a dialog allows before there is one to choose:
  // such a document opens, and is refused when analysed.
  cases.push_back({"no column type", withReference(text, "ColumnType", "", "00000000").text,
                   "Column \"Column 1\" of bent \"Bent 2\" names no column type (ColumnType)"});
  cases.push_back({"no strand", withReference(text, "Material", "", "00000000").text,
                   "Prestress cable \"Frame 1 cable\" names no prestressing material (Material)"});
  // Objects of the right class that the span still cannot be analysed with: a girder that would
  // have to turn into the round pier along the span, and strand as the girder's material.
  cases.push_back({"girder and pier along Span 1", withReference(text, "SectionShapes", "_2", "00000017").text,
                   "The sections \"Girder\" and \"Pier\" of span \"Span 1\" (entries 1 and 2 of its SectionShapes) "
                   "are of kinds that cannot be interpolated"});
  cases.push_back({"strand as Span 2's material", withReference(text, "Materials", "_1", "00000018", 2).text,
                   "The material \"Strand 270\" of span \"Span 2\" (entry 1 of its Materials) is a prestressing "
                   "material"});
  cases.push_back({"girder and pier along the column type", withReference(text, "Sections", "_1", "00000005").text,
                   "The sections \"Girder\" and \"Pier\" of column type \"Round pier\" (entries 1 and 2 of its "
                   "Sections) are of kinds that cannot be interpolated"});
  cases.push_back({"strand as the column type's material", withReference(text, "Materials", "_1", "00000018", 4).text,
                   "The material \"Strand 270\" of column type \"Round pier\" (entry 1 of its Materials) is a "
                   "prestressing material"});
  expectRefusedByTheDocument(cases);
}

TEST_F(StructureReferenceRefusalTest, ColumnsAndTheirBentsMustListEachOther) {
  const std::string text = test_support::exampleText();
  const int bent2Column1 = lineOfReference(text, "Columns", "_1");
  const int bent2Column2 = lineOfReference(text, "Columns", "_2");
  const int column1Bent = lineOfReference(text, "Bent", "", 1);
  const int column3Bent = lineOfReference(text, "Bent", "", 3);
  std::vector<Case> cases;
  {
    const Edit edit = withReference(text, "Bent", "", "00000000", 1);
    cases.push_back({"column 1 in no bent", edit.text,
                     "entry 1 of the Columns of bent \"Bent 2\" " + line(bent2Column1) +
                         " names column \"Column 1\", but the Bent of column \"Column 1\" " + line(column1Bent) +
                         " names none"});
  }
  {
    const Edit edit = withReference(text, "Bent", "", "00000010", 1);
    cases.push_back({"column 1 naming the other bent", edit.text,
                     "entry 1 of the Columns of bent \"Bent 2\" " + line(bent2Column1) +
                         " names column \"Column 1\", but the Bent of column \"Column 1\" " + line(column1Bent) +
                         " names bent \"Bent 3\""});
  }
  {
    const Edit edit = withReference(text, "Columns", "_2", "0000000E");
    cases.push_back({"column 1 listed twice", edit.text,
                     "entry 2 of the Columns of bent \"Bent 2\" " + line(bent2Column2) +
                         " names column \"Column 1\", as entry 1 " + line(bent2Column1) + " does already"});
  }
  {
    const Edit edit = withReference(text, "Columns", "_2", "00000011");
    cases.push_back({"bent 2 listing a column of bent 3", edit.text,
                     "entry 2 of the Columns of bent \"Bent 2\" " + line(bent2Column2) +
                         " names column \"Column 3\", but the Bent of column \"Column 3\" " + line(column3Bent) +
                         " names bent \"Bent 3\""});
  }
  {
    const Edit edit = withReference(text, "Columns", "_1", "00000000");
    cases.push_back({"a null entry of a bent's columns", edit.text,
                     "entry 1 of the Columns of bent \"Bent 2\" " + line(bent2Column1) + " names no column"});
  }
  expectRefusedByTheDocument(cases);
}

TEST_F(StructureReferenceRefusalTest, TheLinksOfTheSpansAndOfTheSubstructuresMustAgree) {
  const std::string example = test_support::exampleText();
  const std::string twoSpan = reportsDocument("two-span-bridge.orv");
  std::vector<Case> cases;
  // Each edit with the two fields whose disagreement is named, by key, entry and occurrence.
  struct Field {
    std::string words;
    std::string key;
    std::string entry;
  };
  const auto disagree = [&](const std::string& name, const std::string& document, const Field& edited,
                            const std::string& identifier, const std::string& message) {
    const Edit edit = withReference(document, edited.key, edited.entry, identifier);
    ASSERT_NE(edit.line, 0) << name;
    cases.push_back({name, edit.text, message});
  };
  const auto at = [](const std::string& document, const std::string& key, const std::string& entry) {
    return line(lineOfReference(document, key, entry));
  };
  disagree("two-span: SpanAhedOfSpan of Span 1 null", twoSpan, {"", "SpanAhedOfSpan", "_1"}, "00000000",
           "the connections of the structure disagree: SpanBackOfSpan of span \"Span 2\" " +
               at(twoSpan, "SpanBackOfSpan", "_2") + " names span \"Span 1\", but SpanAhedOfSpan of span \"Span 1\" " +
               at(twoSpan, "SpanAhedOfSpan", "_1") + " names none");
  disagree("two-span: SpanBackOfSpan of Span 2 null", twoSpan, {"", "SpanBackOfSpan", "_2"}, "00000000",
           "the connections of the structure disagree: SpanAhedOfSpan of span \"Span 1\" " +
               at(twoSpan, "SpanAhedOfSpan", "_1") + " names span \"Span 2\", but SpanBackOfSpan of span \"Span 2\" " +
               at(twoSpan, "SpanBackOfSpan", "_2") + " names none");
  disagree("two-span: SubAhedOfSpan of Span 2 null", twoSpan, {"", "SubAhedOfSpan", "_2"}, "00000000",
           "the connections of the structure leave an end of span \"Span 2\" without a substructure: SubAhedOfSpan "
           "of span \"Span 2\" " +
               at(twoSpan, "SubAhedOfSpan", "_2") + " names none, but SubBackOfSpan of span \"Span 2\" " +
               at(twoSpan, "SubBackOfSpan", "_2") + " names bent \"Bent 2\"");
  disagree("example: SubBackOfSpan of Span 3 null", example, {"", "SubBackOfSpan", "_3"}, "00000000",
           "the connections of the structure leave an end of span \"Span 3\" without a substructure: SubBackOfSpan "
           "of span \"Span 3\" " +
               at(example, "SubBackOfSpan", "_3") + " names none, but SubAhedOfSpan of span \"Span 3\" " +
               at(example, "SubAhedOfSpan", "_3") + " names support \"Abutment 4\"");
  disagree("example: SubAhedOfSpan of Span 1 naming Bent 3", example, {"", "SubAhedOfSpan", "_1"}, "00000010",
           "the connections of the structure disagree: SubAhedOfSpan of span \"Span 1\" " +
               at(example, "SubAhedOfSpan", "_1") + " names bent \"Bent 3\", but SpanBackOfBent of bent \"Bent 3\" " +
               at(example, "SpanBackOfBent", "_2") + " names span \"Span 2\"");
  disagree("example: SpanBackOfBent of Bent 2 naming Span 3", example, {"", "SpanBackOfBent", "_1"}, "0000000A",
           "the connections of the structure disagree: SubAhedOfSpan of span \"Span 1\" " +
               at(example, "SubAhedOfSpan", "_1") + " names bent \"Bent 2\", but SpanBackOfBent of bent \"Bent 2\" " +
               at(example, "SpanBackOfBent", "_1") + " names span \"Span 3\"");
  disagree("example: SpanAhedOfSupport of Abutment 1 null", example, {"", "SpanAhedOfSupport", "_1"}, "00000000",
           "the connections of the structure disagree: SubBackOfSpan of span \"Span 1\" " +
               at(example, "SubBackOfSpan", "_1") +
               " names support \"Abutment 1\", but SpanAhedOfSupport of support \"Abutment 1\" " +
               at(example, "SpanAhedOfSupport", "_1") + " names none");
  disagree("example: Abutment 1 behind Span 3 as well", example, {"", "SpanBackOfSupport", "_1"}, "0000000A",
           "the connections of the structure disagree: SpanBackOfSpan of span \"Span 1\" " +
               at(example, "SpanBackOfSpan", "_1") +
               " names none, but SpanBackOfSupport of support \"Abutment 1\" " +
               at(example, "SpanBackOfSupport", "_1") + " names span \"Span 3\"");
  disagree("example: a stand-alone bent beside the spans", example, {"", "StandAloneSub", ""}, "0000000D",
           "the connections of the structure disagree: StandAloneSub " + at(example, "StandAloneSub", "") +
               " names bent \"Bent 2\", which stands alone only while no span is attached, but spans are");
  expectRefusedByTheDocument(cases);
}

// The documents the program wrote, the bundled example and the test bridges, still analyse; the
// older ones it upgrades still read past the structure to what they stop at today.
TEST_F(StructureReferenceRefusalTest, TheProgramsOwnDocumentsStillRead) {
  std::vector<std::string> analysed = {std::string(ORVALE_SOURCE_DIR) + "/examples/example.orv"};
  for (const char* name : {"one-span-bridge.orv", "two-span-bridge.orv", "two-span-hinged-bridge.orv"})
    analysed.push_back(std::string(ORVALE_SOURCE_DIR) + "/tests/data/reports/" + name);
  for (const std::string& path : analysed) {
    SCOPED_TRACE(path);
    const BatchOutput run = runOn(test_support::readText(path));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(report()));
  }
  for (const char* name : {"upgrade-0.7.7-lfd.orv", "upgrade-0.7.7-lrfd.orv", "upgrade-0.7.9-lrfd.orv",
                           "loads-0.7.7.orv", "loads-0.7.8.orv", "loads-old-lanes-P.orv", "loads-old-lanes-U.orv"}) {
    SCOPED_TRACE(name);
    const BatchOutput run = runOn(test_support::readText(std::string(ORVALE_SOURCE_DIR) + "/tests/data/" + name));
    for (const char* refusal : {"the connections of the structure", " names no ", "of another kind"})
      EXPECT_THAT(run.output, Not(HasSubstr(refusal)));
  }
}

}  // namespace structure_reference_refusal_test
#endif
