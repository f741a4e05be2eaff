// A save that meets a reference to an object the document no longer holds writes nothing and
// names what refers to it as the user finds it: the dialog and its row, never the writer's class
// and field names.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ModelEditFixture.h"
#include "app/ModelEditCmds.h"
#include "loads/LaneLayout.h"
#include "loads/LoadManager.h"
#include "model/Bent.h"
#include "model/Column.h"
#include "model/ColumnType.h"
#include "model/Span.h"
#include "sections/ConcreteMaterial.h"
#include "support/TempFiles.h"

namespace {

class LostReferenceWordsTest : public ModelEditTest {
 protected:
  LaneLayout& layout() { return *manager().getLoadManager()->getLaneLayout(); }
  // A distribution serving everything: the value at the bridge's beginning, then a row naming
  // the object.
  static LaneDistrib namingRow(BridgeObject* object) {
    LaneDistrib distribution;
    distribution.vehicleCategories = {"all"};
    distribution.forceApplications = {"all"};
    distribution.entries.resize(2);
    distribution.entries[1].bridgeObject = object;
    return distribution;
  }
};

TEST_F(LostReferenceWordsTest, TheSaveNamesTheDialogAndRowOfALostReference) {
  // Objects of each kind that the document does not hold.
  Span goneSpan;
  goneSpan.setName("Span 9");
  Bent goneBent;
  goneBent.setName("Bent 9");
  ConcreteMaterial goneConcrete;
  goneConcrete.setName("Concrete 9");
  ColumnType goneType;
  goneType.setName("Type 9");
  struct Case {
    const char* what;
    // Spoils the model; answers how to mend it again.
    std::function<std::function<void()>()> spoil;
    std::string message;
  };
  const Case cases[] = {
      {"a superstructure lane row",
       [&] {
         layout().setDistributions("super", {namingRow(bridge.spans[0]), namingRow(&goneSpan)});
         return [&] { layout().setDistributions("super", {}); };
       },
       "row 2 of Set 2 on the Superstructure page of Number of LL Lanes"},
      {"a substructure lane row",
       [&] {
         layout().setDistributions("sub", {namingRow(&goneBent)});
         return [&] { layout().setDistributions("sub", {}); };
       },
       "row 2 of Set 1 on the Substructure page of Number of LL Lanes"},
      {"a span's materials",
       [&] {
         Span& span = *bridge.spans[1];
         const std::vector<BaseMaterial*> materials = span.getMaterials();
         const std::vector<double> distances = span.getMaterialDistances();
         span.setMaterials({&goneConcrete}, {0.0, span.getLength()});
         return [&span, materials, distances] { span.setMaterials(materials, distances); };
       },
       "the materials of " + bridge.spans[1]->getName() + " in Spans"},
      {"a column's type",
       [&] {
         Column& column = *bridge.columns[2];
         ColumnType* type = column.getColumnType();
         column.setColumnType(&goneType);
         return [&column, type] { column.setColumnType(type); };
       },
       "the column type of " + bridge.columns[2]->getName() + " in Bents"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::TempFile file("lost-reference.orv");
    ASSERT_TRUE(doc().persistDocument(file.path(), false));
    const std::string before = test_support::readText(file.path());
    const std::function<void()> mend = c.spoil();
    std::string failure;
    EXPECT_FALSE(doc().persistDocument(file.path(), false, &failure));
    EXPECT_EQ(failure, "Persistence Error: " + c.message +
                           " names an object that is no longer in the document; nothing was written\r\n"
                           "(while writing the file)");
    EXPECT_EQ(failure.find("LaneLayInfo"), std::string::npos);
    EXPECT_EQ(test_support::readText(file.path()), before);
    mend();
    EXPECT_TRUE(doc().persistDocument(file.path(), false));
    EXPECT_EQ(test_support::readText(file.path()), before);
  }
}

}  // namespace

namespace {

// An undo or redo that would take out an object a lane layout row names (the row is a direct
// edit, outside the history) is refused: the step stays where it was and the box names the row.
TEST_F(LostReferenceWordsTest, AnUndoOrRedoThatWouldLoseAReferenceIsRefusedNamingTheRow) {
  const int spans = input().getNumSpans();
  run(std::make_unique<SpanCmd>(nullptr, newSpan("Span 4", 30.0), spans));
  ASSERT_EQ(input().getNumSpans(), spans + 1);
  Span* made = input().getSpan(spans);
  layout().setDistributions("super", {namingRow(made)});
  const std::string before = savedBytes();

  EXPECT_FALSE(doc().undoCommands(1));
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(
      services.messages.front(),
      "Undo is refused: afterwards row 2 of Set 1 on the Superstructure page of Number of LL Lanes would name "
      "an object that is no longer in the document.  Change or delete that row first, then undo again.");
  EXPECT_EQ(input().getSpan(spans), made);
  EXPECT_EQ(history().undoDescription(), "New Span 4");
  EXPECT_EQ(savedBytes(), before);

  // Without the row the span may go; its delete undone, a row naming it again stops the redo.
  layout().setDistributions("super", {});
  run(std::make_unique<SpanCmd>(std::make_unique<Span>(*made), nullptr, spans));
  ASSERT_EQ(input().getNumSpans(), spans);
  EXPECT_TRUE(doc().undoCommands(1));
  ASSERT_EQ(input().getSpan(spans), made);
  layout().setDistributions("super", {namingRow(made)});
  EXPECT_FALSE(doc().redoCommands(1));
  ASSERT_EQ(services.messages.size(), 2u);
  EXPECT_EQ(services.messages.back().rfind("Redo is refused: afterwards row 2 of Set 1", 0), 0u)
      << services.messages.back();
  EXPECT_EQ(input().getSpan(spans), made);
  EXPECT_EQ(history().redoDescription(), "Delete Span 4");
}

}  // namespace
